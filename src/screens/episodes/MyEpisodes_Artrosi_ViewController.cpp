/*
 * Specializes the generic episode diary for the osteoarthritis form. The base class is built with
 * that form, and this class registers and fills its own row type under the form's cell identifier.
 * It also chooses which add-episode screen to open.
 */
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"

#include "records/MyEpisodeDetailsManager.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "ui/MyViewUtils.h"

namespace curavia {

MyEpisodes_Artrosi_ViewController::MyEpisodes_Artrosi_ViewController(QObject* parent)
    : MyEpisodeDiaryViewController(MyEpisodeForm::artrosi(), parent) {}

void MyEpisodes_Artrosi_ViewController::viewDidLoad() {
    MyEpisodeDiaryViewController::viewDidLoad();
    // The estimate matches the fixed 70-point height answered by heightForRow.
    tableView->setEstimatedRowHeight(70);
}

void MyEpisodes_Artrosi_ViewController::registerRows() {
    // The identifier must be the same one cellForRow dequeues with, or no cell of this type would
    // be found.
    tableView->registerCell<MyEpisodes_Artrosi_TableViewCell>(QString::fromLatin1(form().cellIdentifier));
}

MyTableViewCell* MyEpisodes_Artrosi_ViewController::cellForRow(MyTableView* table,
                                                               const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyEpisodes_Artrosi_TableViewCell>(
        QString::fromLatin1(form().cellIdentifier));
    // Dequeued cells are reused, so the cell is reset before any new content is written.
    MyViewUtils::resetCell(cell);
    const auto row = std::size_t(indexPath.row);
    // A row index past the episode list leaves the reset cell empty instead of indexing out of
    // range.
    if (row < episodesToShow().size())
        cell->setEpisode(MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*episodesToShow()[row]));
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

MyViewController* MyEpisodes_Artrosi_ViewController::makeCreator(std::shared_ptr<MyEpisodes> episode) const {
    // A null episode opens an empty form for a new episode; otherwise the editor opens on the
    // given one.
    if (!episode) return new MyEpisodes_Artrosi_AddEpisode();
    return MyEpisodes_Artrosi_AddEpisode::initWithEpisode(std::move(episode));
}

}  // namespace curavia
