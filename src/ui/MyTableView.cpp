/*
 * Turns a data source's sections into a flat list model for QML and hands out row cells from pools
 * kept per identifier. reloadData returns the previous cells to their pools, rebuilds the items,
 * swaps them in through showNextItems, and makes cells for the first screenful only. Further cells
 * are made on demand: reading a row's object or layout name from the model calls cellForItem,
 * which asks the data source, which in turn calls dequeueReusableCell. QML hands rows back with
 * releaseItem, tagged with the model's generation, so releases that predate a reload are ignored.
 */
#include "ui/MyTableView.h"

#include <algorithm>

#include "core/MyUtils.h"

namespace curavia {

namespace {
// Until the table is drawn, a phone's screen height is assumed; rows a little below it are made
// too, so the first scroll does not ask for cells at once.
constexpr double kAssumedViewportHeight = 844.0;
// With no viewport height yet, rows are made down to 844 + 88 = 932, less the table header view's
// height.
constexpr double kMargin = 88.0;
}  // namespace

// The default delegate heights fall back to the table's own height properties.
double MyTableViewDelegate::heightForRow(MyTableView* tableView, const MyIndexPath&) {
    return tableView->rowHeight();
}

double MyTableViewDelegate::heightForHeader(MyTableView* tableView, int) {
    return tableView->sectionHeaderHeight();
}

double MyTableViewDelegate::heightForFooter(MyTableView* tableView, int) {
    return tableView->sectionFooterHeight();
}

// --- model ---

int MyTableViewModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant MyTableViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const Item& item = items_[index.row()];
    // A row with no cell gets one made lazily when QML reads its object or layout name.
    // cellForItem writes the cell into the same item the reference points at, so the switch below
    // sees it.
    if (item.kind == Kind::Row && !item.object && (role == ObjectRole || role == LayoutNameRole))
        table_->cellForItem(index.row());
    switch (role) {
        case KindRole:
            return item.kind == Kind::Row      ? QStringLiteral("row")
                   : item.kind == Kind::Header ? QStringLiteral("header")
                                               : QStringLiteral("footer");
        case ObjectRole:
            return QVariant::fromValue<QObject*>(item.object.data());
        case LayoutNameRole: {
            auto* cell = qobject_cast<MyTableViewCell*>(item.object.data());
            return cell ? cell->layoutName() : QString();
        }
        case HeightRole:
            return item.height;
        case TitleRole:
            return item.title;
        case SectionRole:
            return item.section;
        case RowRole:
            return item.row;
        case FirstRole:
            return item.first;
        case LastRole:
            return item.last;
        case GenerationRole:
            // Every item reports the same generation, which changes on each swap, so QML bindings
            // on it are evaluated again after a reload.
            return generation_;
        default:
            return {};
    }
}

QHash<int, QByteArray> MyTableViewModel::roleNames() const {
    return {{KindRole, "kind"},
            {ObjectRole, "object"},
            {LayoutNameRole, "layoutName"},
            {HeightRole, "itemHeight"},
            {TitleRole, "title"},
            {SectionRole, "section"},
            {RowRole, "row"},
            {FirstRole, "firstInSection"},
            {LastRole, "lastInSection"},
            {GenerationRole, "generation"}};
}

MyTableViewModel::MyTableViewModel(MyTableView* table) : QAbstractListModel(table), table_(table) {}

QList<MyTableViewModel::Item>& MyTableViewModel::nextItems() {
    next_.clear();  // keeps its storage
    return next_;
}

void MyTableViewModel::showNextItems() {
    // The generation advances on every swap, so releaseItem calls tagged with the earlier
    // generation are ignored.
    ++generation_;
    const int before = int(items_.size());
    // Example: 5 items shrinking to 3 reset the model, as does a first fill from 0 items.
    const int after = int(next_.size());
    // A table that lost items starts again from the top, as a list scrolled past its new end
    // would show nothing.
    if (before == 0 || after < before) {
        beginResetModel();
        items_.swap(next_);
        endResetModel();
        return;
    }
    // Items are positions, so a reload is told as a change of the positions both lists have and
    // items added at the end: the list keeps its drawn rows and its place, and updates the rows
    // in place instead of making every visible row again.
    if (after > before) {
        // Example: 4 items growing to 6 insert positions 4 and 5, then report 0 to 3 as changed;
        // an equal count only swaps and reports every position as changed.
        beginInsertRows({}, before, after - 1);
        items_.swap(next_);
        endInsertRows();
    } else {
        items_.swap(next_);
    }
    emit dataChanged(index(0), index(before - 1));
}

// --- table ---

MyTableView::MyTableView(QObject* parent) : MyView(parent), model_(new MyTableViewModel(this)) {
    setBackgroundColor(Qt::white);
}

void MyTableView::registerCellFactory(const QString& identifier, const QString& layoutName,
                                      std::function<MyTableViewCell*()> factory) {
    registrations_.insert(identifier, Registration{layoutName, std::move(factory)});
    pools_.remove(identifier);  // rows of an earlier registration are not handed out again
}

MyTableViewCell* MyTableView::dequeueReusableCell(const QString& identifier) {
    auto& pool = pools_[identifier];
    // The most recently pooled cell is handed out first; entries whose cell has been deleted come
    // back null and are skipped.
    while (!pool.isEmpty()) {
        MyTableViewCell* cell = pool.takeLast();
        if (!cell) continue;
        cell->prepareForReuse();
        // Every cell handed out here, pooled or newly made, is noted in dequeuedNow_; cellForItem
        // uses that list to mark the row reusable.
        dequeuedNow_.append(cell);
        return cell;
    }
    const auto registration = registrations_.constFind(identifier);
    MyTableViewCell* cell = nullptr;
    if (registration != registrations_.constEnd() && registration->factory) {
        cell = registration->factory();
    } else {
        MyUtils::log("Error: no table row registered under the identifier " + identifier.toStdString());
    }
    // With no registered factory, or a factory that returns null, a plain cell is made, so the
    // caller always gets a cell.
    if (!cell) cell = new MyTableViewCell();
    // This counts only newly made cells, never ones taken from a pool.
    ++cellsCreated_;
    cell->setParent(this);
    // An unregistered identifier is still stored as the reuse identifier, with an empty layout
    // name.
    cell->setReuse(identifier,
                   registration != registrations_.constEnd() ? registration->layoutName : QString());
    dequeuedNow_.append(cell);
    return cell;
}

// Logs the type that was expected and returns the cell to its pool, so it is still owned and can
// be handed out again.
void MyTableView::putBackMismatched(const QString& identifier, MyTableViewCell* cell, const char* wanted) {
    MyUtils::log("Error: the table row under the identifier " + identifier.toStdString() + " is not a " +
                 wanted);
    pools_[identifier].append(cell);
}

void MyTableView::adopt(MyView* view) {
    // A view that already has a parent keeps it; only parentless views become children of the
    // table and are deleted with it.
    if (view && !view->parent()) view->setParent(this);
}

double MyTableView::resolvedHeaderHeight(int section, const QString& title, MyView* view, bool footer) const {
    double height = footer ? (delegate_ ? delegate_->heightForFooter(const_cast<MyTableView*>(this), section)
                                        : sectionFooterHeight())
                           : (delegate_ ? delegate_->heightForHeader(const_cast<MyTableView*>(this), section)
                                        : sectionHeaderHeight());
    // A height of zero or more is used as given; a negative height means automatic, and a view
    // with no height of its own is given 28.
    if (height >= 0) return height;
    // Automatic: as tall as the view or the title needs; grouped tables keep a gap between groups.
    if (view) return view->frame().height() > 0 ? view->frame().height() : 28.0;
    // Examples: a plain table with a title gives 28, and with neither a title nor a view gives 0.
    // A grouped table gives 38 for a titled header and 34 for a titled footer. Untitled and
    // without a view, it gives 35 for section 0's header, 18 for later headers and 0 for footers.
    const bool grouped = style() != StylePlain;
    if (!title.isEmpty()) return grouped ? (footer ? 34.0 : 38.0) : 28.0;
    if (!grouped) return 0.0;
    return footer ? 0.0 : (section == 0 ? 35.0 : 18.0);
}

void MyTableView::reloadData() {
    if (reloading_) {  // asked again while asking the data source: run once more afterwards
        reloadAgain_ = true;
        return;
    }
    reloading_ = true;
    // The loop runs another full pass whenever a nested reloadData call asked for one during this
    // pass.
    do {
        reloadAgain_ = false;
        // Every row of the last reload goes back to its pool.
        QList<QPointer<MyTableViewCell>> unused;
        // Last first, so that the pools hand the first rows their own cells again: a drawn row
        // whose cell did not change has nothing to draw anew.
        const auto& lastItems = model_->items();
        for (auto it = lastItems.crbegin(); it != lastItems.crend(); ++it) {
            const auto& item = *it;
            auto* cell = qobject_cast<MyTableViewCell*>(item.object.data());
            // Header and footer views are never pooled. Cells without an identifier are set aside
            // and deleted after the pass, unless the new pass hands them out again.
            if (!cell || item.kind != MyTableViewModel::Kind::Row) continue;
            if (!cell->reuseIdentifier().isEmpty())
                pools_[cell->reuseIdentifier()].append(cell);
            else
                unused.append(cell);
        }
        // The old header and footer views are kept aside until the new pass ends, so views the
        // delegate returns again are not deleted.
        const auto oldSupplementary = supplementary_;
        supplementary_.clear();
        // Any selection is cleared on each reload.
        selected_.reset();
        cellsMade_ = 0;

        QList<MyTableViewModel::Item>& items = model_->nextItems();
        rowsPerSection_.clear();
        // Negative section and row counts from the data source are treated as zero.
        sections_ = dataSource_ ? std::max(0, dataSource_->numberOfSections(this)) : 0;
        for (int section = 0; section < sections_; ++section) {
            const int rows = std::max(0, dataSource_->numberOfRows(this, section));
            rowsPerSection_.append(rows);

            MyTableViewModel::Item header;
            header.kind = MyTableViewModel::Kind::Header;
            header.section = section;
            header.row = -1;
            header.title = dataSource_->titleForHeader(this, section);
            header.object = delegate_ ? delegate_->viewForHeader(this, section) : nullptr;
            adopt(header.object);
            header.height = resolvedHeaderHeight(section, header.title, header.object, false);
            if (header.object) supplementary_.append(header.object);
            // Only a header with a positive height becomes an item; a height of zero leaves its
            // section without one.
            if (header.height > 0) items.append(std::move(header));

            for (int row = 0; row < rows; ++row) {
                MyTableViewModel::Item item;
                item.kind = MyTableViewModel::Kind::Row;
                item.section = section;
                item.row = row;
                // A negative row height is allowed; makeFirstScreenful counts such a row at
                // estimatedRowHeight.
                item.height = delegate_ ? delegate_->heightForRow(this, {section, row}) : rowHeight();
                item.first = row == 0;
                // A section with a single row marks that row as both first and last.
                item.last = row == rows - 1;
                items.append(std::move(item));
            }

            MyTableViewModel::Item footer;
            footer.kind = MyTableViewModel::Kind::Footer;
            footer.section = section;
            footer.row = -1;
            footer.title = dataSource_->titleForFooter(this, section);
            footer.object = delegate_ ? delegate_->viewForFooter(this, section) : nullptr;
            adopt(footer.object);
            footer.height = resolvedHeaderHeight(section, footer.title, footer.object, true);
            if (footer.object) supplementary_.append(footer.object);
            if (footer.height > 0) items.append(std::move(footer));
        }
        model_->showNextItems();
        // Cells are made only after the swap, because cellForItem looks rows up in the model's
        // current items.
        makeFirstScreenful();

        // Header views are built anew on each request; rows not made by the table are not reused.
        for (const auto& view : oldSupplementary)
            if (view && view->parent() == this && !supplementary_.contains(view)) view->deleteLater();
        // Identifier-less cells that the new pass handed out again are spared; the rest, if the
        // table owns them, are deleted later.
        for (const auto& item : model_->items())
            if (item.kind == MyTableViewModel::Kind::Row && item.object)
                unused.removeAll(qobject_cast<MyTableViewCell*>(item.object.data()));
        for (const auto& cell : unused)
            if (cell && cell->parent() == this) cell->deleteLater();
    } while (reloadAgain_);
    reloading_ = false;
    // The signals are emitted once, after the last pass, rather than once per pass.
    emit selectionChanged();
    emit reloaded();
}

void MyTableView::makeFirstScreenful() {
    // Example: with no viewport height yet and a table header view 100 tall, bottom is 844 + 88 -
    // 100 = 832.
    const double bottom = (viewportHeight() > 0 ? viewportHeight() : kAssumedViewportHeight) + kMargin -
                          (tableHeaderView_ ? tableHeaderView_->frame().height() : 0.0);
    double y = 0;
    const auto& items = model_->items();
    // A row is made whenever its top lies above bottom, so the last row made may reach past it.
    for (int index = 0; index < items.size() && y < bottom; ++index) {
        const auto& item = items[index];
        if (item.kind == MyTableViewModel::Kind::Row) cellForItem(index);
        // A row drawn at its content's height is counted at the estimate.
        y += item.height >= 0 ? item.height : estimatedRowHeight();
    }
}

MyTableViewCell* MyTableView::cellForItem(int itemIndex) {
    auto& items = model_->items();
    // Without a data source, no cell is made.
    if (itemIndex < 0 || itemIndex >= items.size() || !dataSource_) return nullptr;
    if (items[itemIndex].kind != MyTableViewModel::Kind::Row) return nullptr;
    if (auto* made = qobject_cast<MyTableViewCell*>(items[itemIndex].object.data())) return made;
    const MyIndexPath indexPath{items[itemIndex].section, items[itemIndex].row};
    // dequeuedNow_ is cleared before asking, so afterwards it holds only the cells dequeued for
    // this row.
    dequeuedNow_.clear();
    MyTableViewCell* cell = dataSource_->cellForRow(this, indexPath);
    // A cell the data source made itself, without dequeueReusableCell, is marked not reusable, and
    // releaseItem never pools it.
    const bool fromPool = cell && dequeuedNow_.contains(cell);
    dequeuedNow_.clear();
    if (!cell) return nullptr;
    adopt(cell);
    // A row a screen keeps and hands back again is not in a pool; take it out if it was put back.
    for (auto& pool : pools_) pool.removeAll(cell);
    // cellsMade_ is reset on each reload, so it counts the rows given a cell since the last
    // reload.
    ++cellsMade_;
    // The data source may have reloaded the table meanwhile; the item is looked up again.
    if (itemIndex >= model_->items().size()) return cell;
    auto& item = model_->items()[itemIndex];
    item.object = cell;
    item.reusable = fromPool;
    return cell;
}

void MyTableView::releaseItem(int itemIndex, int generation) {
    // A release tagged with an older generation refers to the previous item list and is ignored.
    if (generation != model_->generation()) return;
    auto& items = model_->items();
    if (itemIndex < 0 || itemIndex >= items.size()) return;
    auto& item = items[itemIndex];
    auto* cell = qobject_cast<MyTableViewCell*>(item.object.data());
    // A row kept by the screen stays with its row; a selected row keeps its cell.
    if (item.kind != MyTableViewModel::Kind::Row || !cell || !item.reusable ||
        cell->reuseIdentifier().isEmpty() || selected_ == MyIndexPath{item.section, item.row})
        return;
    // The item loses its cell; reading its object again makes one anew through the model's data.
    item.object = nullptr;
    item.reusable = false;
    pools_[cell->reuseIdentifier()].append(cell);
}

int MyTableView::numberOfRows(int section) const {
    // A section outside the last reload has no rows.
    return section >= 0 && section < rowsPerSection_.size() ? rowsPerSection_[section] : 0;
}

// The search is linear over all items, and the pointer it returns points into the model's list,
// which the next reload replaces.
const MyTableViewModel::Item* MyTableView::rowItem(const MyIndexPath& indexPath) const {
    for (const auto& item : model_->items())
        if (item.kind == MyTableViewModel::Kind::Row && item.section == indexPath.section &&
            item.row == indexPath.row)
            return &item;
    return nullptr;
}

MyTableViewCell* MyTableView::cellForRow(const MyIndexPath& indexPath) {
    // This makes the cell if the row has none yet; an unknown row gives index -1, which
    // cellForItem answers with null.
    return cellForItem(itemIndexOfRow(indexPath.section, indexPath.row));
}

QList<MyTableViewCell*> MyTableView::visibleCells() const {
    QList<MyTableViewCell*> cells;
    for (const auto& item : model_->items())
        if (item.kind == MyTableViewModel::Kind::Row)
            if (auto* cell = qobject_cast<MyTableViewCell*>(item.object.data())) cells.append(cell);
    return cells;
}

MyView* MyTableView::headerView(int section) const {
    for (const auto& item : model_->items())
        if (item.kind == MyTableViewModel::Kind::Header && item.section == section) return item.object;
    return nullptr;
}

QString MyTableView::headerTitle(int section) const {
    for (const auto& item : model_->items())
        if (item.kind == MyTableViewModel::Kind::Header && item.section == section) return item.title;
    return {};
}

double MyTableView::heightForRow(const MyIndexPath& indexPath) const {
    const auto* item = rowItem(indexPath);
    return item ? item->height : 0.0;
}

double MyTableView::heightForHeader(int section) const {
    for (const auto& item : model_->items())
        if (item.kind == MyTableViewModel::Kind::Header && item.section == section) return item.height;
    return 0.0;
}

void MyTableView::selectRow(const MyIndexPath& indexPath) {
    // Selecting needs the table to allow selection, to be shown and to take interaction; the cell,
    // made here if needed, must take interaction too.
    if (!allowsSelection() || hidden() || !userInteractionEnabled()) return;
    MyTableViewCell* cell = cellForRow(indexPath);
    if (!cell || !cell->userInteractionEnabled()) return;
    // One row is selected at a time; selectionChanged and didSelectRow follow even when the same
    // row is selected again.
    selected_ = indexPath;
    emit selectionChanged();
    if (delegate_) delegate_->didSelectRow(this, indexPath);
}

void MyTableView::deselectRow(const MyIndexPath& indexPath, bool) {
    // Only the currently selected row can be deselected; any other index path leaves the selection
    // and emits nothing.
    if (selected_ != indexPath) return;
    selected_.reset();
    emit selectionChanged();
}

void MyTableView::tapItem(int itemIndex) {
    const auto& items = model_->items();
    if (itemIndex < 0 || itemIndex >= items.size()) return;
    const auto& item = items[itemIndex];
    // Taps on headers and footers do nothing.
    if (item.kind == MyTableViewModel::Kind::Row) selectRow({item.section, item.row});
}

int MyTableView::itemIndexOfRow(int section, int row) const {
    const auto& items = model_->items();
    for (int index = 0; index < items.size(); ++index)
        if (items[index].kind == MyTableViewModel::Kind::Row && items[index].section == section &&
            items[index].row == row)
            return index;
    return -1;
}

void MyTableView::setTableHeaderView(MyView* view) {
    // Setting the same view again emits nothing; a replaced view stays a child of the table.
    if (view == tableHeaderView_) return;
    adopt(view);
    tableHeaderView_ = view;
    emit tableHeaderViewChanged();
}

void MyTableView::setTableFooterView(MyView* view) {
    if (view == tableFooterView_) return;
    adopt(view);
    tableFooterView_ = view;
    emit tableFooterViewChanged();
}

}  // namespace curavia
