#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "records/MyCategory.h"
#include "records/MyEpisodeDetailsManager.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQt.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
const QString kCellIdentifier = QStringLiteral("cell_artrosi_Identifier");

QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}
}  // namespace

MyEpisodes_Artrosi_ViewController::MyEpisodes_Artrosi_ViewController(QObject* parent)
    : MyViewController(parent) {
    setHidesBottomBarWhenPushed(true);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    const MyDateComponents now = MyDateFormatter::components(MyClock::now());
    currentMonthToShow_ = now.month;
    currentYearToShow_ = now.year;
}

MyEpisodes_Artrosi_ViewController::~MyEpisodes_Artrosi_ViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyEpisodes_Artrosi_ViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_ViewController:viewDidLoad");
    tableView->registerCell<MyEpisodes_Artrosi_TableViewCell>(kCellIdentifier);
    tableView->setEstimatedRowHeight(70);

    graphCurrentMonthLabel->setCornerRadius(5);
    graphCurrentMonthLabel->setClipsToBounds(true);
    for (MyLabel* step : {graphPrevMonthLabel, graphNextMonthLabel}) {
        step->setCornerRadius(5);
        step->setClipsToBounds(true);
        step->setBorderWidth(1);
        step->setBorderColor(QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3));
        step->setTextAlignment(MyLabel::AlignCenter);
        step->setFont(13);
    }
    graphCurrentMonthLabel->setTextAlignment(MyLabel::AlignCenter);
    graphCurrentMonthLabel->setFont(17, true);
    graphCurrentMonthLabel->setTextColor(Qt::white);
    graphCurrentMonthLabel->setBackgroundColor(MyAppColors::instance().colorTopBarBackground());
    graphPrevMonthLabel->setTapAction([this] { onClick_graphPrev(); });
    graphNextMonthLabel->setTapAction([this] { onClick_graphNext(); });

    // The chart's frame: days 1 to 31 whatever the month, values 0 to 10.
    graphContainer->setBackgroundColor(Qt::white);
    graphContainer->setMargin(20);
    graphContainer->setLegendVisible(true);
    graphContainer->setXMinimum(1);
    graphContainer->setXMaximum(31);
    graphContainer->setXTickCount(7);
    graphContainer->setXGridVisible(false);
    graphContainer->setXAxisLineVisible(false);
    graphContainer->setYMinimum(0);
    graphContainer->setYMaximum(10);
    graphContainer->setYTickCount(11);
    graphContainer->setYGridVisible(true);
    graphContainer->setGridColor(Qt::black);
    graphContainer->setLabelColor(Qt::black);
    graphContainer->setLabelFontSize(11);
    graphContainer->setAnimationDuration(500);

    const MyCategory* category = MyDataManager::instance().getCategoryById(std::string(kCategoryArtrosi));
    if (category) {
        categoryBackGround->setBackgroundColor(
            MyQt::toQColor(MyUtils::colorFromHexString(category->graphics.color)));
        categoryIcon->setImageName(toQString(category->graphics.image_left_colored));
        categoryName->setText(toQString(category->details.categoryName));
    }
    categoryIcon->setContentMode(MyImageView::ScaleAspectFit);
    categoryName->setFont(20, true);
    categoryName->setTextColor(Qt::white);
}

void MyEpisodes_Artrosi_ViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_ViewController:viewWillAppear");
    if (MyTabBarController* tabs = tabBarController()) tabs->tabBar()->setHidden(true);
    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Episodes");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, titleColor);
    setTitle(title);
    navigationItem()->setRightBarButtonItem(
        MyBarButtonItem::withSystemItem(MyBarButtonItem::SystemAdd, [this] { onClick_OpenAddEpisodes(); }));
    reloadData();
}

void MyEpisodes_Artrosi_ViewController::reloadData() {
    graphCurrentMonthLabel->setText(QString::fromStdString(MyUtils::getMonthString(currentMonthToShow_)));
    graphPrevMonthLabel->setText(QString::fromStdString(MyUtils::getPrevMonthString(currentMonthToShow_)));
    graphNextMonthLabel->setText(QString::fromStdString(MyUtils::getNextMonthString(currentMonthToShow_)));

    episodesToShow_.clear();
    for (auto& episode : MyEpisodeDetailsManager::instance().getAllEpisodesForArtrosi()) {
        const auto date = episode->episodeDate();
        if (!date) continue;
        const MyDateComponents day = MyDateFormatter::components(*date);
        if (day.month == currentMonthToShow_ && day.year == currentYearToShow_)
            episodesToShow_.push_back(std::move(episode));
    }
    createMonthGraph();
    tableView->reloadData();
}

void MyEpisodes_Artrosi_ViewController::onClick_graphPrev() {
    if (--currentMonthToShow_ < 1) {
        currentMonthToShow_ = 12;
        --currentYearToShow_;
    }
    reloadData();
}

void MyEpisodes_Artrosi_ViewController::onClick_graphNext() {
    if (++currentMonthToShow_ > 12) {
        currentMonthToShow_ = 1;
        ++currentYearToShow_;
    }
    reloadData();
}

void MyEpisodes_Artrosi_ViewController::onClick_OpenAddEpisodes() {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_ViewController:onClick_OpenAddEpisodes");
    if (MyNavigationController* navigation = navigationController())
        navigation->pushViewController(new MyEpisodes_Artrosi_AddEpisode(), true);
}

void MyEpisodes_Artrosi_ViewController::createMonthGraph() {
    graphContainer->removeAllSeries();
    MyChartSeries* rigidity = graphContainer->addSeries(
        MyTexts::text("strlocEpisodesArtrosi_RigidityMorning"), MyArtrosiColors::rigidityMorning);
    MyChartSeries* painMorning = graphContainer->addSeries(MyTexts::text("strlocEpisodesArtrosi_PainMorning"),
                                                           MyArtrosiColors::painMorning);
    MyChartSeries* painDay =
        graphContainer->addSeries(MyTexts::text("strlocEpisodesArtrosi_PainDay"), MyArtrosiColors::painDay);
    QList<QPointF> rigidityPoints, painMorningPoints, painDayPoints;
    for (const auto& episode : episodesToShow_) {
        const MyEpisodeDetails_Artrosi details =
            MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*episode);
        const double day = MyDateFormatter::components(*episode->episodeDate()).day;
        rigidityPoints.append(
            {day, double(MyEpisodes_Artrosi_TableViewCell::valueOf(details.rigiditaMattino))});
        painMorningPoints.append(
            {day, double(MyEpisodes_Artrosi_TableViewCell::valueOf(details.intensitaDoloreMattino))});
        painDayPoints.append(
            {day, double(MyEpisodes_Artrosi_TableViewCell::valueOf(details.intensitaDoloreGiorno))});
    }
    for (auto [series, points] :
         {std::pair{rigidity, rigidityPoints}, std::pair{painMorning, painMorningPoints},
          std::pair{painDay, painDayPoints}}) {
        series->setLineWidth(2.5);
        series->setPointRadius(3);
        series->setHoleRadius(1.5);
        series->setHoleColor(Qt::white);
        series->setValuesVisible(false);
        series->setPoints(points);
    }
}

QString MyEpisodes_Artrosi_ViewController::titleForHeader(MyTableView*, int) {
    return MyTexts::text("strlocEpisodes_History");
}

MyTableViewCell* MyEpisodes_Artrosi_ViewController::cellForRow(MyTableView* table,
                                                               const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyEpisodes_Artrosi_TableViewCell>(kCellIdentifier);
    MyViewUtils::resetCell(cell);
    const auto row = std::size_t(indexPath.row);
    if (row < episodesToShow_.size())
        cell->setEpisode(MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*episodesToShow_[row]));
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

void MyEpisodes_Artrosi_ViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    table->deselectRow(indexPath, true);
    const auto row = std::size_t(indexPath.row);
    if (row >= episodesToShow_.size()) return;
    episodeSelected_ = episodesToShow_[row];
    createMenu();
}

MyAlertController* MyEpisodes_Artrosi_ViewController::createMenu() {
    auto* menu = new MyAlertController(QString(), MyTexts::text("strlocEpisodes_MenuTitle"),
                                       MyAlertController::StyleActionSheet);
    menu->view()->setTintColor(QColor(0x00, 0x7a, 0xff));
    menu->addAction(new MyAlertAction(
        MyTexts::text("strlocEpisodes_Menu_Change"), MyAlertAction::StyleDefault, [this](MyAlertAction*) {
            if (!episodeSelected_) return;
            if (MyNavigationController* navigation = navigationController())
                navigation->pushViewController(
                    MyEpisodes_Artrosi_AddEpisode::initWithEpisode(episodeSelected_), true);
        }));
    menu->addAction(new MyAlertAction(
        MyTexts::text("strlocEpisodes_Menu_Delete"), MyAlertAction::StyleDestructive, [this](MyAlertAction*) {
            if (!episodeSelected_) return;
            MyEpisodeDetailsManager::instance().deleteEpisode(*episodeSelected_);
            reloadData();
        }));
    presentViewController(menu, true);
    return menu;
}

}  // namespace curavia
