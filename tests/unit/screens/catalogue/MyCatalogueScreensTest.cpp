/*
 * Qt Test cases for the catalogue screens: the category list, the products list, favourites,
 * category details and product information. Before each case, init makes fresh test services,
 * signs in a user and installs a browser that records URLs. Each case writes its own catalogue
 * JSON under the services root and loads it into the data manager singleton through useCatalogue.
 * It then shows a screen as the root of a navigation stack in a visible window and checks rows,
 * heights, labels, favourite marks and pushes. cleanup destroys the window and stack and resets
 * the global browser and resource root, so that no case sees another's catalogue.
 */
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MyTestServices.h"
#include "account/MyLiveUpdates.h"
#include "core/MyLog.h"
#include "core/MyResources.h"
#include "data/MyDataManager.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingBrowser.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyButton.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

using namespace curavia;

namespace {

// Builds one category record; tools and infos default to empty objects, and the description is
// derived from the name, as in "Descrizione di Artrosi".
MyJson category(const std::string& id, const std::string& name, const std::string& color,
                MyJson tools = MyJson::object(), MyJson infos = MyJson::object()) {
    return {
        {"details", {{"categoryID", id}, {"categoryName", name}, {"categoryDesc", "Descrizione di " + name}}},
        {"graphics", {{"image_left_white", "w.svg"}, {"image_left_colored", "c.svg"}, {"color", color}}},
        {"infos", infos},
        {"tools", tools}};
}

// categories is a comma-separated list of category IDs, as in "ARTROSI,CISTITE", which puts one
// product under two categories.
MyJson product(const std::string& id, const std::string& name, const std::string& categories,
               MyJson infos = MyJson::object()) {
    return {
        {"details",
         {{"productID", id}, {"productName", name}, {"productType", "Tipo"}, {"categoryIDs", categories}}},
        {"graphics", {{"image", "p.svg"}}},
        {"package", {{"content", "30 compresse"}}},
        {"infos", infos}};
}

// Description and preview are derived from the title, so that "Uso" gives "Testo Uso", which the
// tests compare against.
MyJson info(const std::string& id, const std::string& title) {
    return {{"infoID", id},
            {"infoTitle", title},
            {"infoDesc", "Testo " + title},
            {"infoPreview", "Anteprima " + title}};
}

// Names in the order a screen shows them.
template <class Records, class Name>
QStringList names(const Records& records, Name name) {
    // A missing name becomes an empty string, so the list keeps one entry per record.
    QStringList list;
    for (const auto& record : records) list << QString::fromStdString(name(record).value_or(""));
    return list;
}

// The picture of a screen's favourite mark, the button on the right of its navigation bar.
QString favouriteMark(MyViewController* screen) {
    return qobject_cast<MyButton*>(screen->navigationItem()->rightBarButtonItem()->customView())->imageName();
}

}  // namespace

class MyCatalogueScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MyTestServices> services;
    // Owned here, while navigation is a raw pointer that cleanup deletes separately.
    std::unique_ptr<MyWindow> window;
    MyNavigationController* navigation = nullptr;
    // Records each URL the screens ask to open, so that link taps can be checked without a real
    // browser.
    std::shared_ptr<MyRecordingBrowser> browser;

    // Writes the catalogue files (absent maps: no file) and loads them.
    void useCatalogue(const std::optional<MyJson>& categories, const std::optional<MyJson>& products) {
        // Lives under this test's services root, so each case starts from its own empty folder.
        const auto folder = services->root / "resources" / "catalogue";
        std::filesystem::create_directories(folder);
        // Each stream is a temporary that closes, and so flushes, at the end of its statement,
        // before initFromJson reads the file; an absent map writes no file at all.
        if (categories) std::ofstream(folder / "categories.txt") << categories->dump();
        if (products) std::ofstream(folder / "products.txt") << products->dump();
        // The root has to be set before initFromJson so that the load reads the files just
        // written.
        MyResources::setRoot(services->root / "resources");
        MyDataManager::instance().initFromJson();
    }

    // Shows the screen as the root of a navigation stack in a visible window.
    template <class Screen>
    Screen* show(Screen* screen) {
        // Overwrites navigation, so each case calls show once; further screens are pushed on this
        // stack.
        navigation = new MyNavigationController(screen);
        window = std::make_unique<MyWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return screen;
    }

    // Runs a full disappear and appear without animation, as when the user leaves a screen and
    // comes back to it.
    void appearAgain(MyViewController* screen) {
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
    }

    // Dereferences without a check, so the id must be present in the loaded catalogue.
    const MyCategory& categoryById(const std::string& id) {
        return *MyDataManager::instance().getCategoryById(id);
    }

  private slots:
    // Runs before every case; the signed-in "uid-anna" is the user whose favourites the cases
    // query.
    void init() {
        MyLog::setStderrEnabled(false);
        services = std::make_unique<test::MyTestServices>();
        services->signIn("uid-anna");
        browser = std::make_shared<MyRecordingBrowser>();
        MyPlatform::setBrowser(browser);
    }

    // Undoes the global settings made by init and useCatalogue, so the next case sees neither this
    // browser nor this resource root.
    void cleanup() {
        window.reset();
        delete navigation;
        navigation = nullptr;
        MyPlatform::setBrowser(nullptr);
        MyResources::setRoot(std::nullopt);
        services.reset();
    }

    // The expected order puts "Beta" and "Zeta" before "artrosi", so capitals come before small
    // letters, as in a byte-wise comparison.
    void categoriesSortCapitalsBeforeSmallLetters() {
        useCatalogue(MyJson{{"a", category("A", "artrosi", "#111111")},
                            {"b", category("B", "Zeta", "#222222")},
                            {"c", category("C", "Beta", "#333333")}},
                     MyJson{{"p1", product("p1", "zinco", "A")}, {"p2", product("p2", "Magnesio", "A")}});
        auto* screen = show(new MyCategoriesSingleViewController());
        QCOMPARE(names(screen->toShow, [](const MyCategory& c) { return c.details.categoryName; }),
                 (QStringList{"Beta", "Zeta", "artrosi"}));
        QCOMPARE(screen->tableView->numberOfSections(), 3);
        // Section 2 is "artrosi", the last in the sorted order, so its tile has to carry that
        // category's own colour, #111111.
        auto* tile = qobject_cast<MyCategoryTableViewCell*>(screen->tableView->cellForRow({2, 0}));
        QVERIFY(tile);
        QCOMPARE(tile->cat_title->text(), QString("artrosi"));
        QCOMPARE(tile->cat_background->backgroundColor(), QColor("#111111"));
        // Each category tile is a fixed 140 high.
        QCOMPARE(screen->tableView->heightForRow({0, 0}), 140.0);

        // The products screen groups under the same order.
        auto* products = new MyProductsViewController();
        navigation->pushViewController(products, false);
        QCOMPARE(names(products->allCat, [](const MyCategory& c) { return c.details.categoryName; }),
                 (QStringList{"Beta", "Zeta", "artrosi"}));
    }

    // With neither catalogue file present, the lists are empty but titles, bar buttons and the
    // favourites layout must still be set up.
    void emptyCatalogueStillDressesTheBars() {
        useCatalogue(std::nullopt, std::nullopt);
        auto* screen = show(new MyCategoriesSingleViewController());
        QCOMPARE(screen->tableView->numberOfSections(), 0);
        QCOMPARE(screen->title(), QString("strlocPageTitle_Categories"));
        MyBarButtonItem* logo = screen->navigationItem()->leftBarButtonItem();
        QVERIFY(logo);
        QCOMPARE(logo->imageName(), QString("logo_long.png"));
        QCOMPARE(logo->accessibilityLabel(), QString("strlocA11yWebSite"));
        // Tapping the logo opens exactly one https address through the recording browser.
        logo->tap();
        QCOMPARE(browser->opened.size(), size_t(1));
        QVERIFY(browser->opened.front().starts_with("https://"));

        auto* products = new MyProductsViewController();
        navigation->pushViewController(products, false);
        QCOMPARE(products->tableView->numberOfSections(), 0);
        QVERIFY(products->navigationItem()->leftBarButtonItem());

        auto* favorites = new MyFavoritesViewController();
        navigation->pushViewController(favorites, false);
        // The favourites screen keeps both its sections, categories and products, even when empty;
        // each then shows its message and hides its carousel.
        QCOMPARE(favorites->tableView->numberOfSections(), 2);
        for (int section : {0, 1}) {
            auto* strip =
                qobject_cast<MyFavoritesStripTableViewCell*>(favorites->tableView->cellForRow({section, 0}));
            QVERIFY(strip);
            QVERIFY(!strip->noElementsMessage->hidden());
            QVERIFY(strip->myCarousel->hidden());
            QCOMPARE(strip->myCarousel->numberOfItems(), 0);
        }
    }

    // Checks that toggling a favourite twice leaves it cleared, first on the category tile and
    // then on the details and product information screens.
    void favouriteToggledTwiceReturnsToItsFirstState() {
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")}},
                     MyJson{{"p", product("p", "Gel", "ARTROSI")}});
        auto* screen = show(new MyCategoriesSingleViewController());
        // Fetches the cell again on every call, since a reload can hand back a different cell.
        auto tile = [&] {
            return qobject_cast<MyCategoryTableViewCell*>(screen->tableView->cellForRow({0, 0}));
        };
        // The pair reads as (no-favourite mark visible, favourite mark visible); it starts as
        // (true, false).
        auto marks = [&] { return std::pair(!tile()->cat_favNO->hidden(), !tile()->cat_favOK->hidden()); };
        QCOMPARE(marks(), std::pair(true, false));
        tile()->cat_favNO->tap();
        QCOMPARE(marks(), std::pair(false, true));
        QVERIFY(categoryById("ARTROSI").isFavorite());
        tile()->cat_favOK->tap();
        QCOMPARE(marks(), std::pair(true, false));
        QVERIFY(!categoryById("ARTROSI").isFavorite());
        // After the second tap the signed-in user is left with no favourites at all.
        QCOMPARE(MyDataManager::instance().allFavoritesByUser("uid-anna").size(), size_t(0));

        // The details screen's mark flips at once, and the tile follows on the way back.
        tile()->cat_container->tap();
        auto* details = qobject_cast<MyCategoryDetailsViewController*>(navigation->topViewController());
        QVERIFY(details);
        // The details screen uses the white mark images, while the product information screen
        // further down uses the black ones.
        QCOMPARE(favouriteMark(details), QString("favorite_white_no.png"));
        details->onClick_Favorite();
        QCOMPARE(favouriteMark(details), QString("favorite_white_ok.png"));
        // Popping back to the list shows the tile with the favourite just set on the details
        // screen.
        navigation->popViewController(false);
        QCOMPARE(marks(), std::pair(false, true));

        // A product's mark, twice, on its information screen.
        auto* info = new MyProductInfoViewController(*MyDataManager::instance().getProductById("p"));
        navigation->pushViewController(info, false);
        QCOMPARE(favouriteMark(info), QString("favorite_black_no.png"));
        info->onClick_Favorite();
        QCOMPARE(favouriteMark(info), QString("favorite_black_ok.png"));
        info->onClick_Favorite();
        QCOMPARE(favouriteMark(info), QString("favorite_black_no.png"));
        QVERIFY(!MyDataManager::instance().getProductById("p")->isFavorite());
    }

    // Checks that a product naming two categories appears under each, and that a category with no
    // products still has its section.
    void productInTwoCategoriesIsListedUnderBoth() {
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")},
                            {"c", category("CISTITE", "Cistite", "#00796B")},
                            {"e", category("EMPTY", "Vuota", "#C2185B")}},
                     MyJson{{"both", product("both", "Omega", "ARTROSI,CISTITE")},
                            {"one", product("one", "Gel", "ARTROSI")}});
        auto* screen = show(new MyProductsViewController());
        // Sections follow the sorted names Artrosi, Cistite and Vuota: Artrosi holds Omega and
        // Gel, Cistite holds Omega and Vuota holds nothing.
        QCOMPARE(screen->tableView->numberOfSections(), 3);
        QCOMPARE(screen->tableView->numberOfRows(0), 2);
        QCOMPARE(screen->tableView->numberOfRows(1), 1);
        QCOMPARE(screen->tableView->numberOfRows(2), 0);  // still has its header
        QCOMPARE(screen->tableView->heightForHeader(2), 50.0);
        // Row 0 of section 1 is Omega, listed under Cistite, its second category.
        auto* cell = qobject_cast<MyProductTableViewCell*>(screen->tableView->cellForRow({1, 0}));
        QCOMPARE(cell->nameLabel->text(), QString("Omega"));
        QCOMPARE(cell->accessoryType(), int(MyTableViewCell::AccessoryDisclosureIndicator));
        MyView* header = screen->tableView->headerView(1);
        QVERIFY(header);
        // A section header takes the colour of its category.
        QCOMPARE(header->backgroundColor(), QColor("#00796B"));

        // Selecting the row pushes the information screen for that same product, which hides the
        // bottom bar.
        screen->tableView->selectRow({1, 0});
        auto* info = qobject_cast<MyProductInfoViewController*>(navigation->topViewController());
        QVERIFY(info);
        QCOMPARE(info->product.details.productID.value_or(""), std::string("both"));
        QVERIFY(info->hidesBottomBarWhenPushed());
    }

    // The product's category "A" does not exist and the product has no info entries; the screen
    // still has three sections, with an empty third one.
    void productWithoutInformationSheets() {
        useCatalogue(MyJson::object(), MyJson{{"p", product("p", "Gel", "A")}});
        auto* info = show(new MyProductInfoViewController(*MyDataManager::instance().getProductById("p")));
        QCOMPARE(info->tableView->numberOfSections(), 3);
        QCOMPARE(info->tableView->numberOfRows(0), 1);
        QCOMPARE(info->tableView->numberOfRows(1), 1);
        QCOMPARE(info->tableView->numberOfRows(2), 0);
        // The image row is a fixed 240 high.
        QCOMPARE(info->tableView->heightForRow({0, 0}), 240.0);
        auto* desc = qobject_cast<MyProductInfoDescTableViewCell*>(info->tableView->cellForRow({1, 0}));
        QCOMPARE(desc->productDescPackage->text(), QString("30 compresse"));
        // The description row shows the package content and does not react to touches.
        QVERIFY(!desc->userInteractionEnabled());
    }

    // Checks that entries open independently, that selecting an open one closes it, and that every
    // entry closes when the screen appears again.
    void twoEntriesOpenedThenOneClosed() {
        useCatalogue(MyJson::object(),
                     MyJson{{"p", product("p", "Gel", "A",
                                          {{"i1", info("i1", "Uso")}, {"i2", info("i2", "Avvertenze")}})}});
        auto* screen = show(new MyProductInfoViewController(*MyDataManager::instance().getProductById("p")));
        auto entry = [&](int row) {
            return qobject_cast<MyProductInfoInfosTableViewCell*>(screen->tableView->cellForRow({2, row}));
        };
        auto open = [&](int row) {
            return !entry(row)->minusImage->hidden() && entry(row)->plusImage->hidden();
        };
        screen->tableView->selectRow({2, 0});
        screen->tableView->selectRow({2, 1});
        QVERIFY(open(0) && open(1));
        QCOMPARE(entry(0)->descLabel->text(), QString("Testo Uso"));
        // Selecting row 0 a second time closes it and clears its text, while row 1 stays open.
        screen->tableView->selectRow({2, 0});
        QVERIFY(!open(0) && open(1));
        QCOMPARE(entry(0)->descLabel->text(), QString());
        QCOMPARE(entry(1)->descLabel->text(), QString("Testo Avvertenze"));

        // Appearing again closes every entry and empties the set of open ones.
        appearAgain(screen);
        QVERIFY(!open(0) && !open(1));
        QVERIFY(screen->infosEnlarged.empty());
    }

    // Each data row gives the category's tools JSON and whether the therapy and episode-diary
    // buttons should be visible.
    void toolsTable_data() {
        QTest::addColumn<QString>("tools");
        QTest::addColumn<bool>("therapyShown");
        QTest::addColumn<bool>("episodesShown");
        QTest::newRow("no tools: the layout's visibility") << "{}" << true << true;
        QTest::newRow("therapy disabled")
            << R"({"1":{"tooID":"1","toolType":"TERAPIA","status":"DISABLED"}})" << false << true;
        QTest::newRow("diary disabled, therapy enabled")
            << R"({"1":{"tooID":"1","toolType":"TERAPIA","status":"ENABLED"},"2":{"tooID":"2","toolType":"DIARIO_EPISODI","status":"DISABLED"}})"
            << true << false;
        // Only the exact string "ENABLED" keeps a button; a lowercase "enabled" hides it like any
        // other status.
        QTest::newRow("any status but ENABLED hides")
            << R"({"1":{"tooID":"1","toolType":"DIARIO_EPISODI","status":"enabled"}})" << true << false;
        // With two TERAPIA tools, the later one decides, so DISABLED followed by ENABLED keeps the
        // therapy button.
        QTest::newRow("the last of a type decides")
            << R"({"1":{"tooID":"1","toolType":"TERAPIA","status":"DISABLED"},"2":{"tooID":"2","toolType":"TERAPIA","status":"ENABLED"}})"
            << true << true;
        QTest::newRow("other types ignored")
            << R"({"1":{"tooID":"1","toolType":"ALTRO","status":"DISABLED"}})" << true << true;
    }

    // Loads a single category built with the row's tools and checks its tools row on the details
    // screen.
    void toolsTable() {
        QFETCH(QString, tools);
        QFETCH(bool, therapyShown);
        QFETCH(bool, episodesShown);
        useCatalogue(
            MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2", MyJson::parse(tools.toStdString()))}},
            MyJson::object());
        auto* details = show(new MyCategoryDetailsViewController(categoryById("ARTROSI")));
        auto* cell = qobject_cast<MyCategoryToolsTableViewCell*>(
            details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowTools}));
        QVERIFY(cell);
        QCOMPARE(!cell->btnTerapiaContainer->hidden(), therapyShown);
        QCOMPARE(!cell->btnEpisodesContainer->hidden(), episodesShown);
        // A reload of the same row gives the same answer (the reused row does not remember).
        details->reloadData();
        QCOMPARE(!cell->btnTerapiaContainer->hidden(), therapyShown);
    }

    // Checks that tool buttons push nothing until routes are set, and that each button then calls
    // its own route with the category id.
    void toolButtonsOpenOnlyWhatIsConnected() {
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")}}, MyJson::object());
        auto* details = show(new MyCategoryDetailsViewController(categoryById("ARTROSI")));
        auto* cell = qobject_cast<MyCategoryToolsTableViewCell*>(
            details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowTools}));
        cell->btnTerapiaContainer->tap();
        cell->btnEpisodesContainer->tap();
        // Without routes, both taps leave only the details screen on the stack.
        QCOMPARE(navigation->viewControllers().size(), 1);  // nothing connected yet

        std::string asked;
        MyCatalogueRoutes routes;
        routes.therapyCreatorForCategory = [&](const std::string& id) {
            asked = id;
            return new MyViewController();
        };
        routes.episodeDiary = [&](const std::string& id) {
            asked = "diary " + id;
            return new MyViewController();
        };
        details->setRoutes(routes);
        cell->btnTerapiaContainer->tap();
        QCOMPARE(asked, std::string("ARTROSI"));
        QCOMPARE(navigation->viewControllers().size(), 2);
        // Popping the therapy screen returns the stack to one screen, so the diary tap is again
        // counted as a push to two.
        navigation->popViewController(false);
        cell->btnEpisodesContainer->tap();
        QCOMPARE(asked, std::string("diary ARTROSI"));
        QCOMPARE(navigation->viewControllers().size(), 2);
    }

    // Checks the five rows of category details: the description toggles between a fixed and an
    // automatic height, and empty infos and products rows still exist.
    void descriptionExpandsAndCollapsesAndEmptyInfosRowHasNoHeight() {
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")}}, MyJson::object());
        auto* details = show(new MyCategoryDetailsViewController(categoryById("ARTROSI")));
        const MyIndexPath descRow{0, MyCategoryDetailsViewController::RowDesc};
        auto desc = [&] {
            return qobject_cast<MyCategoryDescTableViewCell*>(details->tableView->cellForRow(descRow));
        };
        QCOMPARE(details->tableView->numberOfRows(0), 5);
        // A collapsed description is a fixed 160 high, with the button offering to expand.
        QCOMPARE(details->tableView->heightForRow(descRow), 160.0);
        QCOMPARE(desc()->btnText->text(), QString("strlocCategory_Info_Desc_BtnExpand"));
        desc()->btnView->tap();
        // Expanded, the row is as high as the drawn description needs, however long it is.
        QCOMPARE(details->tableView->heightForRow(descRow), MyTableView::automaticDimension);
        QCOMPARE(desc()->btnText->text(), QString("strlocCategory_Info_Desc_BtnClose"));
        desc()->btnView->tap();
        QCOMPARE(details->tableView->heightForRow(descRow), 160.0);
        QCOMPARE(desc()->btnText->text(), QString("strlocCategory_Info_Desc_BtnExpand"));

        const MyIndexPath infosRow{0, MyCategoryDetailsViewController::RowInfos};
        // A category without info entries still gets an infos cell, but one with no height.
        QCOMPARE(details->tableView->heightForRow(infosRow), 0.0);
        QVERIFY(details->tableView->cellForRow(infosRow));
        auto* products = qobject_cast<MyCategoryProductsTableViewCell*>(
            details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowProducts}));
        // The products row keeps its 250 height even when its carousel has no items.
        QCOMPARE(details->tableView->heightForRow({0, MyCategoryDetailsViewController::RowProducts}), 250.0);
        QCOMPARE(products->myCarousel->numberOfItems(), 0);
    }

    // Another device's change reaches the store through the live updates, which then announce it:
    // the screens open at that moment show it without being left and opened again.
    void favouriteFromAnotherDeviceReachesTheOpenScreens() {
        // Three screens end up open at once: favourites at the root, the category list above it,
        // and the details screen on top.
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")}},
                     MyJson{{"p", product("p", "Gel", "ARTROSI")}});
        auto* favourites = show(new MyFavoritesViewController());
        QVERIFY(favourites->categoriesToShow.empty());
        auto* screen = new MyCategoriesSingleViewController();
        navigation->pushViewController(screen, false);
        auto* tile = qobject_cast<MyCategoryTableViewCell*>(screen->tableView->cellForRow({0, 0}));
        tile->cat_container->tap();
        auto* details = qobject_cast<MyCategoryDetailsViewController*>(navigation->topViewController());
        QVERIFY(details);
        QCOMPARE(favouriteMark(details), QString("favorite_white_no.png"));

        // Changes the store directly, as the live updates do; the screens learn of it only through
        // the announcement that follows.
        MyDataManager::instance().setFavorite(std::string("ARTROSI"), "ELEMENT_TYPE_CATEGORY", "ENABLED");
        MyLiveUpdates::announce({"favorites"});

        QCOMPARE(favouriteMark(details), QString("favorite_white_ok.png"));
        // The tile is fetched again because the list may have reloaded its cells.
        tile = qobject_cast<MyCategoryTableViewCell*>(screen->tableView->cellForRow({0, 0}));
        QVERIFY(tile->cat_favNO->hidden() && !tile->cat_favOK->hidden());
        QCOMPARE(
            names(favourites->categoriesToShow, [](const MyCategory& c) { return c.details.categoryName; }),
            (QStringList{"Artrosi"}));

        // Other kinds leave them as they are.
        MyDataManager::instance().setFavorite(std::string("ARTROSI"), "ELEMENT_TYPE_CATEGORY", "DISABLED");
        // The store now says DISABLED, but a "therapies" announcement does not refresh the
        // favourites, so the mark stays on.
        MyLiveUpdates::announce({"therapies"});
        QCOMPARE(favouriteMark(details), QString("favorite_white_ok.png"));
    }

    // Checks that favourites whose ids are missing from the catalogue are dropped, and that the
    // rest are sorted by name.
    void favouriteMissingFromTheCatalogueIsNotListed() {
        useCatalogue(
            MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2")}},
            MyJson{{"z", product("z", "zinco", "ARTROSI")}, {"m", product("m", "Magnesio", "ARTROSI")}});
        auto& data = MyDataManager::instance();
        data.setFavorite(std::string("gone"), "ELEMENT_TYPE_PRODUCT", "ENABLED");
        data.setFavorite(std::string("GONE_CAT"), "ELEMENT_TYPE_CATEGORY", "ENABLED");
        data.setFavorite(std::string("z"), "ELEMENT_TYPE_PRODUCT", "ENABLED");
        data.setFavorite(std::string("m"), "ELEMENT_TYPE_PRODUCT", "ENABLED");
        auto* screen = show(new MyFavoritesViewController());
        // "gone" and "GONE_CAT" are not in the catalogue, so only the two real products remain,
        // sorted with the capital "Magnesio" first.
        QCOMPARE(names(screen->productsToShow, [](const MyProduct& p) { return p.details.productName; }),
                 (QStringList{"Magnesio", "zinco"}));
        // The only favourite category is missing from the catalogue, so the categories strip shows
        // its empty message.
        QVERIFY(screen->categoriesToShow.empty());
        auto* categories =
            qobject_cast<MyFavoritesCategoriesTableViewCell*>(screen->tableView->cellForRow({0, 0}));
        auto* products =
            qobject_cast<MyFavoritesProductsTableViewCell*>(screen->tableView->cellForRow({1, 0}));
        QVERIFY(!categories->noElementsMessage->hidden() && categories->myCarousel->hidden());
        QVERIFY(products->noElementsMessage->hidden() && !products->myCarousel->hidden());
        QCOMPARE(products->myCarousel->numberOfItems(), 2);

        // Item 1 in the sorted carousel is "zinco".
        products->myCarousel->selectItem(1);
        auto* info = qobject_cast<MyProductInfoViewController*>(navigation->topViewController());
        QVERIFY(info);
        QCOMPARE(info->product.details.productName.value_or(""), std::string("zinco"));
        info->onClick_Favorite();  // removed on the details screen: gone when the user comes back
        navigation->popViewController(false);
        // Coming back to favourites reloads the list, so the product just removed is no longer
        // listed.
        QCOMPARE(names(screen->productsToShow, [](const MyProduct& p) { return p.details.productName; }),
                 (QStringList{"Magnesio"}));
    }

    // Checks the category infos carousel, including indexes outside its single item, which must
    // give a bare card and push nothing.
    void carouselOutOfRangeIndex() {
        useCatalogue(MyJson{{"a", category("ARTROSI", "Artrosi", "#1F6FB2", MyJson::object(),
                                           {{"i1", info("i1", "Cause")}})}},
                     MyJson{{"p", product("p", "Gel", "ARTROSI")}});
        auto* details = show(new MyCategoryDetailsViewController(categoryById("ARTROSI")));
        auto* infos = qobject_cast<MyCategoryInfosTableViewCell*>(
            details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowInfos}));
        QVERIFY(infos);
        // The carousel lays out its cards only after it is given a size.
        infos->myCarousel->reportSize(400, 200);
        QCOMPARE(infos->myCarousel->numberOfItems(), 1);
        QCOMPARE(infos->myCarousel->spacing(), 1.1);
        // The single card gets a 300 by 160 frame with two subviews, a preview and a link.
        QCOMPARE(infos->myCarousel->itemViewAtIndex(0)->frame(), QRectF(0, 0, 300, 160));
        QCOMPARE(infos->myCarousel->itemViewAtIndex(0)->subviews().size(), qsizetype(2));
        // The preview fills the card from its top; the link stays on its own line.
        auto* preview = qobject_cast<MyLabel*>(infos->myCarousel->itemViewAtIndex(0)->subviews().at(0));
        auto* link = qobject_cast<MyLabel*>(infos->myCarousel->itemViewAtIndex(0)->subviews().at(1));
        QVERIFY(preview && link);
        QVERIFY(preview->alignsTop());
        QVERIFY(!link->alignsTop());

        // The caller owns the returned view; for a missing index it keeps the card frame but has
        // no content.
        std::unique_ptr<MyView> bare(infos->viewForItemAtIndex(infos->myCarousel, 5));
        QCOMPARE(bare->frame(), QRectF(0, 0, 300, 160));
        QVERIFY(bare->subviews().isEmpty());
        infos->didSelectItemAtIndex(infos->myCarousel, 5);
        // Selecting index 5 or -1 pushes nothing, so the stack still holds only the details
        // screen.
        infos->didSelectItemAtIndex(infos->myCarousel, -1);
        QCOMPARE(navigation->viewControllers().size(), 1);

        // With no category, the card is transparent and has the 180 by 180 category card frame.
        std::unique_ptr<MyView> bareCategory(MyCatalogueUi::categoryCard(infos->myCarousel, nullptr));
        QCOMPARE(bareCategory->backgroundColor(), QColor(Qt::transparent));
        QCOMPARE(bareCategory->frame(), QRectF(0, 0, 180, 180));

        // Selecting the real item pushes a page with that entry's title and description.
        infos->myCarousel->selectItem(0);
        auto* page = qobject_cast<MyCategoryInfoViewController*>(navigation->topViewController());
        QVERIFY(page);
        QCOMPARE(page->titleLabel->text(), QString("Cause"));
        QCOMPARE(page->descTextView->text(), QString("Testo Cause"));
    }
};

// Runs the cases without a GUI application, since the screens are checked through their objects
// and not drawn.
QTEST_GUILESS_MAIN(MyCatalogueScreensTest)
#include "MyCatalogueScreensTest.moc"
