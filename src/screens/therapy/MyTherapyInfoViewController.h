#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <unordered_map>

#include "core/MyNotificationCenter.h"
#include "records/MyUserTherapy.h"
#include "store/MyEntities.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

class MyIntakeRule;

class MyAlertController;

// One therapy: its card, then one section per therapy day reached so far, newest first, with a row
// per planned intake. A tap on an intake flips its mark and stores the diary at once. "Modify"
// opens the menu to change or delete the therapy.
class MyTherapyInfoViewController : public curavia::MyViewController,
                                    public curavia::MyTableViewDataSource,
                                    public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)

  public:
    // initWithTherapy:
    explicit MyTherapyInfoViewController(std::shared_ptr<MyTherapies> therapy, QObject* parent = nullptr);
    ~MyTherapyInfoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Reads the diary again and reloads the table.
    void reloadData();
    // The day ("yyyy-MM-dd") whose intakes to bring into view once the diary is shown (a
    // reminder's); a day the diary does not show yet is ignored.
    void setDayToShow(const std::string& day) { dayToShow_ = day; }
    void onClick_OpenModifyTherapy();
    // The menu (change, delete) and the delete confirmation; each answers the sheet it presented.
    MyAlertController* createMenuTherapy();
    MyAlertController* createConfirmDeleteTherapy();

    const std::shared_ptr<MyTherapies>& therapy() const { return therapy_; }
    const MyTherapyDiary& diary() const { return diary_; }
    // The therapy day that section s (1 to the day number) shows.
    MyDate dayOfSection(int section) const;

    int numberOfSections(MyTableView*) override;
    int numberOfRows(MyTableView*, int section) override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    QString titleForHeader(MyTableView*, int section) override;
    double heightForRow(MyTableView*, const MyIndexPath& indexPath) override {
        return indexPath.section == 0 ? 200 : 50;
    }
    double heightForHeader(MyTableView*, int section) override { return section == 0 ? 0 : 40; }
    double heightForFooter(MyTableView*, int) override { return 0; }
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    long dayNumber() const;
    long timesDaily() const;
    // The element of an intake row; nullptr when the diary has none.
    MyTherapyDiaryElement* elementAt(const MyIndexPath& indexPath);
    // The cloud changed therapies: the diary is read again, and a therapy deleted elsewhere leaves
    // with a message.
    void therapiesChanged();
    // Works the shown days and their titles out again when what they depend on changed.
    void refreshSectionDays();

    std::shared_ptr<MyTherapies> therapy_;
    MyTherapyDiary diary_;
    // The therapy's values stamp when diary_ was last read or stored here: a reload reads the
    // diary again only when the therapy changed since.
    std::uint64_t diaryStamp_ = 0;
    // Where each element id first stands in diary_, so a row finds its intake without a search.
    std::unordered_map<std::string, std::size_t> elementIndex_;
    // Rows of each day, read once per reload.
    long rowsPerDay_ = 0;
    // What is due, as of the last reload: today's later intakes read "later today", not "not taken".
    std::unique_ptr<MyIntakeRule> intakeRule_;
    // The days shown and their header titles, kept across reloads: they change only with the
    // therapy's start, today's day of the therapy, the device's zone or its language.
    struct SectionDays {
        std::optional<MyDate> start;
        long dayNumber = -1;
        std::string zone;
        std::string locale;
        std::vector<MyDate> dates;  // therapy day i at dates[i]
        QStringList titles;         // and its header at titles[i]
    };
    SectionDays sectionDays_;
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
    std::string dayToShow_;
};

}  // namespace curavia
