#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>

namespace curavia {

// A list of objects for QML's views that changes by removing and inserting at the end, so that the
// drawing keeps the items of the objects that stay (a navigation stack, the presented screens).
class MyObjectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
  public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Keeps the common beginning, removes the rest and appends what is new.
    void update(const QList<QObject*>& objects);
    QObject* at(int index) const;

  private:
    QList<QPointer<QObject>> list_;
};

}  // namespace curavia
