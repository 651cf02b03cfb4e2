/*
 * Exposes a list of guarded objects under the single role "object", changed only by trimming and
 * appending so that the rows that stay keep their drawn items.
 */
#include "ui/MyObjectListModel.h"

namespace curavia {

int MyObjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.size());
}

QVariant MyObjectListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.size() || role != Qt::UserRole + 1) return {};
    return QVariant::fromValue<QObject*>(list_[index.row()].data());
}

QHash<int, QByteArray> MyObjectListModel::roleNames() const {
    return {{Qt::UserRole + 1, "object"}};
}

QObject* MyObjectListModel::at(int index) const {
    return index >= 0 && index < list_.size() ? list_[index].data() : nullptr;
}

void MyObjectListModel::update(const QList<QObject*>& objects) {
    qsizetype same = 0;
    while (same < list_.size() && same < objects.size() && list_[same] == objects[same]) ++same;
    if (same < list_.size()) {
        beginRemoveRows({}, int(same), int(list_.size() - 1));
        list_.resize(same);
        endRemoveRows();
    }
    if (same < objects.size()) {
        beginInsertRows({}, int(same), int(objects.size() - 1));
        for (auto i = same; i < objects.size(); ++i) list_.append(objects[i]);
        endInsertRows();
    }
}

}  // namespace curavia
