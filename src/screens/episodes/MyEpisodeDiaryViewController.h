#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "store/MyEntities.h"
#include "ui/MyChartView.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

class MyAlertController;
struct MyEpisodeForm;

// The episode diary of a pathology described by its form (osteoarthritis, headache and migraine,
// cystitis, PCOS and infertility), one calendar month at a time: a line chart of the month's charted values
// by day and the month's episodes oldest first. The patient steps between months, adds an episode, and
// changes or deletes one from its row's menu.
class MyEpisodeDiaryViewController : public curavia::MyViewController,
                                     public curavia::MyTableViewDataSource,
                                     public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    MY_OUTLET(MyView, categoryBackGround)
    MY_OUTLET(MyImageView, categoryIcon)
    MY_OUTLET(MyLabel, categoryName)
    MY_OUTLET(MyChartView, graphContainer)
    MY_OUTLET(MyLabel, graphCurrentMonthLabel)
    MY_OUTLET(MyLabel, graphPrevMonthLabel)
    MY_OUTLET(MyLabel, graphNextMonthLabel)
    // Says that the month has no episode and how to add one; hidden when it has.
    MY_OUTLET(MyLabel, emptyMonthLabel)

  public:
    // The diary of a category that has a form (MyEpisodeForm::forCategory); headache and migraine
    // for any other.
    explicit MyEpisodeDiaryViewController(const std::string& categoryID = "CEFALEA_E_EMICRANIA",
                                          QObject* parent = nullptr);
    ~MyEpisodeDiaryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    void onClick_graphPrev();
    void onClick_graphNext();
    void onClick_OpenAddEpisodes();
    // The row menu of episodeSelected: change or delete.
    MyAlertController* createMenu();
    // The menu's "Delete" asks first; only its destructive action deletes the episode.
    MyAlertController* createConfirmDelete();
    void createMonthGraph();

    const MyEpisodeForm& form() const { return form_; }
    int currentMonthToShow() const { return currentMonthToShow_; }
    int currentYearToShow() const { return currentYearToShow_; }
    const std::vector<std::shared_ptr<MyEpisodes>>& episodesToShow() const { return episodesToShow_; }
    const std::shared_ptr<MyEpisodes>& episodeSelected() const { return episodeSelected_; }

    QString titleForHeader(MyTableView*, int) override;
    QString titleForFooter(MyTableView*, int) override { return {}; }
    int numberOfRows(MyTableView*, int) override { return int(episodesToShow_.size()); }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return MyTableView::automaticDimension; }
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  signals:
    void monthChanged();

  protected:
    MyEpisodeDiaryViewController(const MyEpisodeForm& form, QObject* parent);
    // The creator of a new episode (none given) or of a change to `episode`.
    virtual MyViewController* makeCreator(std::shared_ptr<MyEpisodes> episode) const;
    // Registers the class of the diary's rows under the form's cell identifier.
    virtual void registerRows();

  private:
    const MyEpisodeForm& form_;
    int currentMonthToShow_ = 1;
    int currentYearToShow_ = 1970;
    std::vector<std::shared_ptr<MyEpisodes>> episodesToShow_;
    std::shared_ptr<MyEpisodes> episodeSelected_;
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

}  // namespace curavia
