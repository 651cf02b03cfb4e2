#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

#include "ui/MyTableViewCell.h"
#include "ui/MyView.h"

namespace curavia {

class MyTableView;

struct MyIndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const MyIndexPath&) const = default;
};

// Sections, rows and the rows' cells of a table. Usually the screen that owns the table.
class MyTableViewDataSource {
  public:
    virtual ~MyTableViewDataSource() = default;
    virtual int numberOfSections(MyTableView*) { return 1; }
    virtual int numberOfRows(MyTableView* tableView, int section) = 0;
    virtual MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) = 0;
    virtual QString titleForHeader(MyTableView*, int) { return {}; }
    virtual QString titleForFooter(MyTableView*, int) { return {}; }
};

// Heights, header and footer views, and what a tap on a row does. Heights may be
// MyTableView::automaticDimension (the table's default, or for rows the height of the drawn row).
class MyTableViewDelegate {
  public:
    virtual ~MyTableViewDelegate() = default;
    virtual double heightForRow(MyTableView* tableView, const MyIndexPath& indexPath);
    virtual double heightForHeader(MyTableView* tableView, int section);
    virtual double heightForFooter(MyTableView* tableView, int section);
    // Built in code on each request; the table owns what it gets.
    virtual MyView* viewForHeader(MyTableView*, int) { return nullptr; }
    virtual MyView* viewForFooter(MyTableView*, int) { return nullptr; }
    virtual void didSelectRow(MyTableView*, const MyIndexPath&) {}
};

// The flattened table that QML's list draws: one item per section header, row and section footer.
class MyTableViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
  public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        ObjectRole,
        LayoutNameRole,
        HeightRole,
        TitleRole,
        SectionRole,
        RowRole,
        FirstRole,
        LastRole,
        GenerationRole
    };
    enum class Kind { Header, Row, Footer };
    struct Item {
        Kind kind = Kind::Row;
        int section = 0;
        int row = 0;
        QPointer<MyView> object;  // the row's cell once made, or the header/footer view (may be null)
        QString title;
        double height = 0;
        bool first = false;  // first/last row of its section
        bool last = false;
        bool reusable = false;  // the row's cell came from a pool for this row: it may go back
    };

    explicit MyTableViewModel(MyTableView* table);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Item>& items() const { return items_; }
    QList<Item>& items() { return items_; }
    // Bumped on each reset: a drawn item of an earlier reset no longer speaks for its index.
    int generation() const { return generation_; }
    // A reload fills the next items (empty when asked for), then shows them: unless items were
    // lost, the drawn list is told of changes in place where the old and new items overlap. The
    // two lists swap, so a long table's reload reuses their storage rather than allocating it again.
    QList<Item>& nextItems();
    void showNextItems();

  private:
    MyTableView* table_;
    QList<Item> items_;
    QList<Item> next_;
    int generation_ = 0;
};

// A table of sections and rows, asked of its data source and delegate (not owned: whoever sets them
// clears them before going away). Rows get their cells lazily: reloadData makes those of the first
// screenful, the drawn list asks for the others as they scroll in, and a row scrolled out gives its
// cell back to the reuse pool of its registered class. The model below is what the table's QML draws.
class MyTableView : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(int, style, setStyle, StylePlain)
    MY_PROPERTY(double, rowHeight, setRowHeight, 44.0)
    MY_PROPERTY(double, estimatedRowHeight, setEstimatedRowHeight, 44.0)
    MY_PROPERTY(double, sectionHeaderHeight, setSectionHeaderHeight, -1.0)
    MY_PROPERTY(double, sectionFooterHeight, setSectionFooterHeight, -1.0)
    MY_PROPERTY(int, separatorStyle, setSeparatorStyle, SeparatorSingleLine)
    MY_PROPERTY(QColor, separatorColor, setSeparatorColor, QColor(0xc6, 0xc6, 0xc8))
    MY_PROPERTY(bool, allowsSelection, setAllowsSelection, true)
    MY_PROPERTY(bool, scrollEnabled, setScrollEnabled, true)
    // Height the table is drawn at, set by its QML; 0 until drawn (a phone's screen is assumed).
    MY_PROPERTY(double, viewportHeight, setViewportHeight, 0.0)
    // The drawn item to bring to the top (scrollToRow), -1 when none is asked for.
    MY_PROPERTY(int, scrollTargetItem, setScrollTargetItem, -1)
    // Counts for tests and benchmarks, read when asked (no change signal).
    Q_PROPERTY(int cellsMade READ cellsMade)
    Q_PROPERTY(int cellsCreated READ cellsCreated)
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(curavia::MyView* tableHeaderView READ tableHeaderView WRITE setTableHeaderView NOTIFY
                   tableHeaderViewChanged)
    Q_PROPERTY(curavia::MyView* tableFooterView READ tableFooterView WRITE setTableFooterView NOTIFY
                   tableFooterViewChanged)

  public:
    enum Style { StylePlain, StyleGrouped, StyleInsetGrouped };
    Q_ENUM(Style)
    enum SeparatorStyle { SeparatorNone, SeparatorSingleLine };
    Q_ENUM(SeparatorStyle)
    static constexpr double automaticDimension = -1.0;

    explicit MyTableView(QObject* parent = nullptr);

    void setDataSource(MyTableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(MyTableViewDelegate* delegate) { delegate_ = delegate; }
    MyTableViewDataSource* dataSource() const { return dataSource_; }
    MyTableViewDelegate* delegate() const { return delegate_; }

    // Rows of class Cell are made for `identifier`, drawn by the layout `layoutName` (empty: the
    // layout named after the class).
    template <class Cell>
    void registerCell(const QString& identifier, const QString& layoutName = {}) {
        registerCellFactory(identifier, layoutName, [] { return new Cell(); });
    }
    void registerCellFactory(const QString& identifier, const QString& layoutName,
                             std::function<MyTableViewCell*()> factory);
    // A row from the identifier's pool, or a new one. An identifier nobody registered gets a plain
    // row and a log line, never a crash.
    MyTableViewCell* dequeueReusableCell(const QString& identifier);
    template <class Cell>
    Cell* dequeueReusableCell(const QString& identifier) {
        MyTableViewCell* cell = dequeueReusableCell(identifier);
        if (auto* typed = qobject_cast<Cell*>(cell)) return typed;
        putBackMismatched(identifier, cell, Cell::staticMetaObject.className());
        auto* fallback = new Cell();
        fallback->setParent(this);
        return fallback;
    }

    // Asks the data source and delegate again for everything.
    void reloadData();

    int numberOfSections() const { return sections_; }
    int numberOfRows(int section) const;
    // The row's cell, made now if the row is not on screen; nullptr outside the table.
    MyTableViewCell* cellForRow(const MyIndexPath& indexPath);
    // The cells of the rows that have one now (those on screen, give or take a margin).
    QList<MyTableViewCell*> visibleCells() const;
    // Row cells the data source made since the last reload began (the reload's own and those
    // asked for by scrolling), and row objects the table ever created (the pools' size).
    int cellsMade() const { return cellsMade_; }
    int cellsCreated() const { return cellsCreated_; }
    // The drawn item's cell, made on first request.
    MyTableViewCell* cellForItem(int itemIndex);
    // The drawn item of the reset `generation` went off screen: its cell may go back to its pool.
    Q_INVOKABLE void releaseItem(int itemIndex, int generation);
    MyView* headerView(int section) const;
    QString headerTitle(int section) const;
    double heightForRow(const MyIndexPath& indexPath) const;
    double heightForHeader(int section) const;

    // A user's tap on a row: selects it and tells the delegate, unless selection is off or the row
    // does not accept touches.
    void selectRow(const MyIndexPath& indexPath);
    void deselectRow(const MyIndexPath& indexPath, bool animated);
    std::optional<MyIndexPath> indexPathForSelectedRow() const { return selected_; }
    // The same tap, by the index of the drawn item (from QML).
    Q_INVOKABLE void tapItem(int itemIndex);
    // Position of a row among the drawn items (-1 outside the table).
    Q_INVOKABLE int itemIndexOfRow(int section, int row) const;
    // Scrolls so that the row's section starts at the top, now or once the table is drawn.
    void scrollToRow(const MyIndexPath& indexPath) {
        setScrollTargetItem(-1);
        setScrollTargetItem(itemIndexOfRow(indexPath.section, indexPath.row));
    }

    MyView* tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(MyView* view);
    MyView* tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(MyView* view);

    QAbstractItemModel* model() const { return model_; }
    MyTableViewModel* tableModel() const { return model_; }

  signals:
    void tableHeaderViewChanged();
    void tableFooterViewChanged();
    void selectionChanged();
    void reloaded();

  private:
    struct Registration {
        QString layoutName;
        std::function<MyTableViewCell*()> factory;
    };
    const MyTableViewModel::Item* rowItem(const MyIndexPath& indexPath) const;
    // Makes the cells of the rows from the top down to a screen's height and a margin.
    void makeFirstScreenful();
    double resolvedHeaderHeight(int section, const QString& title, MyView* view, bool footer) const;
    void adopt(MyView* view);
    void putBackMismatched(const QString& identifier, MyTableViewCell* cell, const char* wanted);

    MyTableViewDataSource* dataSource_ = nullptr;
    MyTableViewDelegate* delegate_ = nullptr;
    MyTableViewModel* model_;
    QHash<QString, Registration> registrations_;
    QHash<QString, QList<QPointer<MyTableViewCell>>> pools_;
    QList<QPointer<MyView>> supplementary_;  // header and footer views of the last reload
    QList<int> rowsPerSection_;
    int sections_ = 0;
    int cellsMade_ = 0;
    int cellsCreated_ = 0;
    QList<MyTableViewCell*> dequeuedNow_;  // pool hand-outs during one data-source call
    std::optional<MyIndexPath> selected_;
    QPointer<MyView> tableHeaderView_;
    QPointer<MyView> tableFooterView_;
    bool reloading_ = false;
    bool reloadAgain_ = false;
};

}  // namespace curavia
