/*
 * Tests MyTableView by driving it from Source, a test class that acts as both data source and
 * delegate, and then checking the flat item model the table builds from sections, headers and
 * rows. Each test builds a table, registers cell classes under reuse identifiers, calls reloadData
 * and reads the model's roles, the cells, the reuse counters or the log. init sends every log line
 * into the log list and cleanup removes that sink, so a test can require silence or a named
 * message. Together the tests cover how reuse pools hand cells out, how cells are created only for
 * the viewport, how reloads are reported and how header heights are chosen.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "core/MyLog.h"
#include "ui/MyTableView.h"
#include "ui/MyViewUtils.h"

using namespace curavia;

namespace {

// A cell that counts its prepareForReuse calls, so a test can tell a cell taken back from a pool
// from a newly made one.
class MyNoteCell : public MyTableViewCell {
    Q_OBJECT
  public:
    using MyTableViewCell::MyTableViewCell;
    // Stays 0 for a new cell; each time the table hands the cell out again it rises by one.
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// A data source with a section list the test changes between reloads.
class Source : public MyTableViewDataSource, public MyTableViewDelegate {
  public:
    // Each inner list holds one section's row texts. The default gives three sections with 2, 0
    // and 1 rows.
    QList<QStringList> sections{{"a", "b"}, {}, {"c"}};
    // Indexed by section with no bounds check, so it needs at least as many entries as sections
    // has. An empty title means that section gets no header item in the plain style.
    QStringList headers{"First", "", "Third"};
    // Every path passed to didSelectRow, in order, so a test can count how many selections reached
    // the delegate.
    QList<MyIndexPath> selected;
    // The identifier that cellForRow dequeues with. Tests change it to reach an unregistered
    // identifier or one registered under another class.
    QString identifier = "cellNoteIdentifier";

    int numberOfSections(MyTableView*) override { return int(sections.size()); }
    int numberOfRows(MyTableView*, int section) override { return int(sections[section].size()); }
    // The cell is reset before its text is set, so a cell that comes back from a pool keeps
    // nothing from the row it showed before. The path must be inside sections.
    MyTableViewCell* cellForRow(MyTableView* table, const MyIndexPath& path) override {
        auto* cell = table->dequeueReusableCell<MyNoteCell>(identifier);
        MyViewUtils::resetCell(cell);
        cell->textLabel()->setText(sections[path.section][path.row]);
        return cell;
    }
    QString titleForHeader(MyTableView*, int section) override { return headers[section]; }
    double heightForRow(MyTableView*, const MyIndexPath& path) override {
        // Section 2 rows get 140 points and all others 50. With the default sections, item 4 (the
        // "c" row) reads 140.
        return path.section == 2 ? 140 : 50;
    }
    void didSelectRow(MyTableView*, const MyIndexPath& path) override { selected.append(path); }
};

// Reads one role of a flattened item, always in column 0.
QVariant role(MyTableView& table, int item, MyTableViewModel::Role which) {
    return table.model()->data(table.model()->index(item, 0), which);
}

}  // namespace

class MyTableViewTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test: it empties the captured log, turns off stderr and appends each log
    // line to log.
    void init() {
        log.clear();
        MyLog::setStderrEnabled(false);
        MyLog::setSink(
            [this](std::string_view line) { log << QString::fromUtf8(line.data(), qsizetype(line.size())); });
    }
    // The sink captures this, so it is removed after each test.
    void cleanup() { MyLog::setSink(nullptr); }

  private:
    QStringList log;

  private slots:

    void dataSourceDrivesTheFlattenedModel() {
        MyTableView table;
        Source source;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();

        QCOMPARE(table.numberOfSections(), 3);
        QCOMPARE(table.numberOfRows(0), 2);
        QCOMPARE(table.numberOfRows(1), 0);
        // Headers with a title get the automatic height; the untitled one is left out.
        const QStringList kinds{"header", "row", "row", "header", "row"};
        // Trace: section 0 gives the "First" header plus a and b; section 1 has no title and no
        // rows, so it adds nothing; section 2 gives the "Third" header plus c. That makes 5 items.
        QCOMPARE(table.model()->rowCount(), kinds.size());
        for (int item = 0; item < kinds.size(); ++item)
            QCOMPARE(role(table, item, MyTableViewModel::KindRole).toString(), kinds[item]);
        QCOMPARE(role(table, 0, MyTableViewModel::TitleRole).toString(), QString("First"));
        QCOMPARE(role(table, 4, MyTableViewModel::HeightRole).toDouble(), 140.0);
        QCOMPARE(role(table, 1, MyTableViewModel::HeightRole).toDouble(), 50.0);
        // Item 2 is row "b", the last row of section 0.
        QCOMPARE(role(table, 2, MyTableViewModel::LastRole).toBool(), true);
        auto* cell =
            qobject_cast<MyNoteCell*>(role(table, 4, MyTableViewModel::ObjectRole).value<QObject*>());
        QVERIFY(cell);
        QCOMPARE(cell, table.cellForRow({2, 0}));
        QCOMPARE(cell->textLabel()->text(), QString("c"));
        // Row 0 of section 2 sits after two headers and two rows, at flat index 4.
        QCOMPARE(table.itemIndexOfRow(2, 0), 4);
        // Section 1 has no rows, so it has no cell to return.
        QCOMPARE(table.cellForRow({1, 0}), nullptr);

        // A reload follows the data source's new answers.
        source.sections = {{"x"}};
        source.headers = {""};
        // With one untitled section of one row, the model drops to a single row item.
        table.reloadData();
        QCOMPARE(table.model()->rowCount(), 1);
        QCOMPARE(table.cellForRow({0, 0})->textLabel()->text(), QString("x"));
    }

    void rowsAreReusedFromTheRegisteredPools() {
        MyTableView table;
        Source source;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.reloadData();
        const auto first = table.visibleCells();
        // Only the three rows count; header items are not cells.
        QCOMPARE(first.size(), 3);
        for (auto* cell : first) {
            QCOMPARE(cell->reuseIdentifier(), QString("cellNoteIdentifier"));
            // The table is the parent of every dequeued cell.
            QCOMPARE(cell->parent(), &table);
        }

        table.reloadData();
        const auto second = table.visibleCells();
        // Same row objects, handed out again after prepareForReuse.
        QCOMPARE(QSet<MyTableViewCell*>(second.begin(), second.end()),
                 QSet<MyTableViewCell*>(first.begin(), first.end()));
        // Each cell was returned to the pool and handed out exactly once by the second reload.
        for (auto* cell : second) QCOMPARE(qobject_cast<MyNoteCell*>(cell)->reuses, 1);

        // More rows than the pool holds: the pool is emptied first, then new rows are made.
        source.sections = {{"1", "2", "3", "4", "5"}};
        table.reloadData();
        const auto third = table.visibleCells();
        QCOMPARE(third.size(), 5);
        QCOMPARE(QSet<MyTableViewCell*>(third.begin(), third.end()).size(), 5);
        // All 3 earlier cells are among the 5, so only 2 were newly made.
        for (auto* cell : first) QVERIFY(third.contains(cell));
        // With a registered identifier, dequeuing logs nothing.
        QVERIFY(log.isEmpty());
    }

    void anUnregisteredIdentifierGetsAPlainRowAndALogLine() {
        MyTableView table;
        Source source;
        source.identifier = "cellNobodyIdentifier";
        source.sections = {{"a"}};
        source.headers = {""};
        table.setDataSource(&source);
        table.reloadData();
        auto* cell = table.cellForRow({0, 0});
        // The cell still has the class that the dequeue call asked for, MyNoteCell, even though
        // nothing is registered.
        QVERIFY(qobject_cast<MyNoteCell*>(cell));
        QCOMPARE(cell->textLabel()->text(), QString("a"));
        QVERIFY(log.join('\n').contains("cellNobodyIdentifier"));

        // Registered under another class: a row of the asked class, and the line says why.
        log.clear();
        MyTableView other;
        // Registered as the base class while Source asks for MyNoteCell.
        other.registerCell<MyTableViewCell>("cellNoteIdentifier");
        source.identifier = "cellNoteIdentifier";
        other.setDataSource(&source);
        other.reloadData();
        QVERIFY(qobject_cast<MyNoteCell*>(other.cellForRow({0, 0})));
        QVERIFY(log.join('\n').contains("is not a"));
    }

    void resetCellClearsEveryPart() {
        MyTableViewCell cell;
        cell.textLabel()->setText("main");
        cell.textLabel()->setTextColor(Qt::red);
        cell.detailTextLabel()->setText("detail");
        cell.setAccessoryType(MyTableViewCell::AccessoryCheckmark);
        cell.imageView()->setImageName("logo_long.png");
        // Held in a QPointer so the test can see whether the view was destroyed.
        QPointer<MyView> accessory = new MyView();
        cell.setAccessoryView(accessory);
        cell.setUserInteractionEnabled(false);
        cell.setEditing(true);

        MyViewUtils::resetCell(&cell);

        QCOMPARE(cell.textLabel()->text(), QString());
        QCOMPARE(cell.detailTextLabel()->text(), QString());
        QCOMPARE(cell.accessoryType(), int(MyTableViewCell::AccessoryNone));
        QCOMPARE(cell.imageView()->imageName(), QString());
        QCOMPARE(cell.accessoryView(), nullptr);
        QCOMPARE(cell.userInteractionEnabled(), true);
        // Reset brings the text colour back to black, not just the text.
        QCOMPARE(cell.textLabel()->textColor(), QColor(Qt::black));
        QCOMPARE(cell.editing(), false);
        // The row owned the removed accessory view: it goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(accessory.isNull());
    }

    void aTapReachesTheDelegateOnlyWhereTouchesAreAccepted() {
        MyTableView table;
        Source source;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();

        // Row (0,1) is flat item 2: the header, then a, then b.
        table.tapItem(table.itemIndexOfRow(0, 1));
        QCOMPARE(source.selected, (QList<MyIndexPath>{{0, 1}}));
        QCOMPARE(table.indexPathForSelectedRow(), std::optional<MyIndexPath>({0, 1}));

        // Tapping header item 0 selects nothing.
        table.tapItem(0);  // a header
        table.cellForRow({2, 0})->setUserInteractionEnabled(false);
        // A row whose cell refuses interaction is not reported to the delegate.
        table.selectRow({2, 0});
        // Section 7 does not exist, so the call is ignored.
        table.selectRow({7, 0});
        QCOMPARE(source.selected.size(), 1);

        // With selection turned off, even a valid row is not passed on.
        table.setAllowsSelection(false);
        table.selectRow({0, 0});
        QCOMPARE(source.selected.size(), 1);
    }

    void rowsAreMadeForTheScreenAndReusedAsTheyScroll() {
        Source source;
        // The untitled header adds no item, so the 730 rows map one to one onto flat items 0 to
        // 729.
        source.sections = {{}};
        for (int row = 0; row < 730; ++row) source.sections[0] << QString::number(row);
        source.headers = {""};
        MyTableView table;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.setDelegate(&source);
        // 600 points of viewport over 50-point rows is 12 rows before any margin.
        table.setViewportHeight(600);
        table.reloadData();
        // 600 points of 50-point rows and a margin: about a screenful, not 730.
        QVERIFY2(table.cellsMade() >= 12 && table.cellsMade() <= 16, QByteArray::number(table.cellsMade()));
        QCOMPARE(table.visibleCells().size(), table.cellsMade());

        // Scrolling down one row at a time: the row leaving the top hands its cell on.
        const int onScreen = table.cellsMade();
        const int created = table.cellsCreated();
        QSet<MyTableViewCell*> seen;
        // Each step releases the item that left the top (row minus onScreen) in the current
        // generation, then reads the next row's ObjectRole, which takes the freed cell.
        for (int row = onScreen; row < 730; ++row) {
            table.releaseItem(row - onScreen, table.tableModel()->generation());
            auto* cell = qobject_cast<MyTableViewCell*>(
                role(table, row, MyTableViewModel::ObjectRole).value<QObject*>());
            QVERIFY(cell);
            QCOMPARE(cell->textLabel()->text(), QString::number(row));
            seen.insert(cell);
        }
        // No cell was created during the whole scroll.
        QCOMPARE(table.cellsCreated(), created);
        // The same onScreen cells took turns covering every row.
        QCOMPARE(seen.size(), onScreen);

        // With no header item, row 700 is flat item 700.
        table.tapItem(table.itemIndexOfRow(0, 700));
        QCOMPARE(source.selected, (QList<MyIndexPath>{{0, 700}}));
        // A row asked for by code off screen gets a cell of its own.
        QCOMPARE(table.cellForRow({0, 3})->textLabel()->text(), QString("3"));

        // A drawn item of the previous reload going away leaves the new rows' cells alone.
        const int stale = table.tableModel()->generation();
        // The generation read just before this reload marks the items drawn for the old model.
        table.reloadData();
        auto* first = table.cellForRow({0, 0});
        // A release that carries the old generation must not detach the cell now showing row 0.
        table.releaseItem(0, stale);
        QCOMPARE(table.cellForRow({0, 0}), first);
        QCOMPARE(first->textLabel()->text(), QString("0"));
    }

    // A reload is told to the drawn list as changes where the old and new items overlap, and items
    // added at the end, so the list keeps its drawn rows; a reload of the same shape hands each row
    // its own cell again, leaving nothing to draw anew. Fewer items start the list afresh. The
    // model tester checks that every change told matches the model.
    void reloadsAreToldInPlace() {
        MyTableView table;
        QAbstractItemModelTester tester(table.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Source source;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();
        // Collects every row's cell in section order, so the lists from before and after a reload
        // can be compared one for one.
        const auto cells = [&] {
            QList<MyTableViewCell*> made;
            for (int section = 0; section < table.numberOfSections(); ++section)
                for (int row = 0; row < table.numberOfRows(section); ++row)
                    made << table.cellForRow({section, row});
            return made;
        };
        const auto before = cells();

        QSignalSpy reset(table.model(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(table.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(table.model(), &QAbstractItemModel::rowsRemoved);
        // Same shape and one text changed: the model reports a single dataChanged and no reset,
        // insert or remove.
        source.sections[0][1] = "b2";
        table.reloadData();
        QCOMPARE(cells(), before);
        QCOMPARE(table.cellForRow({0, 1})->textLabel()->text(), QString("b2"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(reset.count() + inserted.count() + removed.count(), 0);

        // 7 items (First, a, b, c, d, Third, e) against the old 5. The 5 overlapping items are
        // reported as changed and the 2 extra as one insert at the end.
        source.sections = {{"a", "b", "c", "d"}, {}, {"e"}};
        table.reloadData();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(table.model()->rowCount(), 7);
        // The section-2 header has moved from item 3 to item 5.
        QCOMPARE(role(table, 5, MyTableViewModel::KindRole).toString(), QString("header"));
        QCOMPARE(role(table, 5, MyTableViewModel::TitleRole).toString(), QString("Third"));

        // Two items (Only, z) are fewer than 7, so the model is reset instead of having rows
        // removed.
        source.sections = {{"z"}};
        source.headers = {"Only"};
        table.reloadData();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(table.model()->rowCount(), 2);
        QCOMPARE(table.cellForRow({0, 0})->textLabel()->text(), QString("z"));
        QCOMPARE(removed.count(), 0);
    }

    void rowsAScreenKeepsAreNotHandedToOtherRows() {
        // A data source that keeps its first row and returns it on every request.
        struct Keeper : Source {
            // A QPointer, so the !kept check sees a cell that was destroyed and makes a new one.
            QPointer<MyTableViewCell> kept;
            MyTableViewCell* cellForRow(MyTableView* table, const MyIndexPath& path) override {
                if (path.row != 0) return Source::cellForRow(table, path);
                if (!kept) kept = Source::cellForRow(table, path);
                return kept;
            }
        } source;
        source.sections = {{"kept", "b", "c"}};
        source.headers = {""};
        MyTableView table;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.reloadData();
        table.reloadData();  // now handed back without a pool's help
        QCOMPARE(table.cellForRow({0, 0}), source.kept.data());
        // Releasing every item of the current generation puts back in the pools whatever cells
        // they allow.
        for (int item = 0; item < 3; ++item) table.releaseItem(item, table.tableModel()->generation());
        // The kept cell never came from a pool on the last reload, so releasing it must not make
        // it available to other rows.
        QVERIFY(table.cellForRow({0, 1}) != source.kept.data());
        QVERIFY(table.cellForRow({0, 2}) != source.kept.data());
        QCOMPARE(source.kept->textLabel()->text(), QString("kept"));
    }

    void headerViewsAndGroupedGaps() {
        struct Headers : Source {
            MyView* viewForHeader(MyTableView*, int section) override {
                // Section 0 gets a 50-point view; other sections return null and fall back to
                // their titles.
                return section == 0 ? new MyView(QRectF(0, 0, 320, 50)) : nullptr;
            }
        } source;
        MyTableView table;
        table.registerCell<MyNoteCell>("cellNoteIdentifier");
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();
        QVERIFY(table.headerView(0));
        QCOMPARE(table.heightForHeader(0), 50.0);  // the view's own height
        QCOMPARE(table.heightForHeader(1), 0.0);   // plain, no title: no header
        // A titled header in plain style gets the automatic 28-point height.
        QCOMPARE(table.heightForHeader(2), 28.0);  // plain, a title

        table.setStyle(MyTableView::StyleGrouped);
        table.reloadData();
        // In grouped style, the untitled section 1 still gets a height above zero.
        QVERIFY(table.heightForHeader(1) > 0);  // grouped sections keep a gap
    }
};

QTEST_MAIN(MyTableViewTest)
#include "MyTableViewTest.moc"
