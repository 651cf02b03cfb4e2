#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "screens/episodes/MyEpisodeDiaryViewController.h"

namespace curavia {

// The osteoarthritis episode diary: the generic diary over the osteoarthritis form (the month's
// morning stiffness, morning pain and daytime pain charted by day), with its own rows of four
// values and its own creator.
class MyEpisodes_Artrosi_ViewController : public curavia::MyEpisodeDiaryViewController {
    Q_OBJECT
    QML_ELEMENT

  public:
    explicit MyEpisodes_Artrosi_ViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 70; }

  protected:
    MyViewController* makeCreator(std::shared_ptr<MyEpisodes> episode) const override;
    void registerRows() override;
};

}  // namespace curavia
