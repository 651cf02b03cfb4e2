/*
 * Helpers the catalogue screens share: turning optional record fields into texts and colours,
 * ordering records by name, building the carousel cards in code, styling the tab roots and pushing
 * screens. Cards are sized from the carousel each time one is made, and each builder returns a
 * bare bordered panel when given no record. push is how catalogue screens open each other, handing
 * the host's routes to the new screen so that routes travel down the stack.
 */
#include "screens/catalogue/MyCatalogueUi.h"

#include "core/MyUtils.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyCarousel.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQt.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {

template <class Record, class Name>
void sortRecords(std::vector<Record>& records, Name name) {
    // A stable sort, so records with equal names keep their earlier order; names compare as
    // std::string, so "Zeta" comes before "alpha" ('Z' is 90, 'a' is 97), and an absent name
    // counts as empty and sorts first.
    std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        return name(a).value_or(std::string()) < name(b).value_or(std::string());
    });
}

// A card of the strips, with a light grey border.
MyView* cardPanel(double width, double height) {
    auto* panel = new MyView(QRectF(0, 0, width, height));
    MyViewUtils::styleCard(panel, QColor(Qt::lightGray));
    return panel;
}

MyLabel* cardLabel(const QRectF& frame, const QString& text, double size, const QColor& color) {
    auto* label = new MyLabel(frame, text);
    label->setFont(size);
    label->setTextColor(color);
    return label;
}

}  // namespace

QString MyCatalogueUi::text(const std::optional<std::string>& value) {
    return value ? MyQt::toQString(*value) : QString();
}

QString MyCatalogueUi::favoriteActionName(bool isFavorite, const QString& name) {
    // The key follows the current state: a marked item is announced with the remove action, an
    // unmarked one with add.
    return MyTexts::format(isFavorite ? "strlocA11yFavoriteRemove" : "strlocA11yFavoriteAdd", {name});
}

QColor MyCatalogueUi::color(const std::optional<std::string>& hex) {
    return MyQt::toQColor(MyUtils::colorFromHexString(hex));
}

void MyCatalogueUi::sortByName(std::vector<MyCategory>& categories) {
    sortRecords(categories, [](const MyCategory& c) { return c.details.categoryName; });
}

void MyCatalogueUi::sortByName(std::vector<MyProduct>& products) {
    sortRecords(products, [](const MyProduct& p) { return p.details.productName; });
}

// Whatever default the carousel passes is only logged; the spacing returned is always 1.1.
double MyCatalogueUi::carouselSpacing(double defaultValue) {
    MyUtils::log(QStringLiteral("Spacing %1 default value").arg(defaultValue, 0, 'f', 6).toStdString());
    return 1.1;
}

MyView* MyCatalogueUi::infoCard(MyCarousel* carousel, const MyCategoryInfo* info) {
    // For a 400 by 200 carousel the card is 300 by 160, the preview fills 280 by 130 from (10,10),
    // and the link sits at y 135.
    const double w = 0.75 * carousel->size().width();
    const double h = 0.8 * carousel->size().height();
    MyView* panel = cardPanel(w, h);
    panel->setBackgroundColor(Qt::white);
    if (!info) return panel;
    // A card whose title is empty is announced by its preview text instead.
    panel->setAccessibilityLabel(text(info->infoTitle).isEmpty() ? text(info->infoPreview)
                                                                 : text(info->infoTitle));
    auto* preview = cardLabel(QRectF(10, 10, w - 20, h - 30), text(info->infoPreview), 16, Qt::black);
    preview->setNumberOfLines(0);
    preview->setAlignsTop(true);
    // The card shows the start of the information, cut where the card ends; its link opens it whole.
    preview->setCutPreview(true);
    panel->addSubview(preview);
    auto* link = cardLabel(QRectF(0, h - 25, w - 10, 20), MyTexts::text("strlocCategory_Info_Card_ReadMore"),
                           12, Qt::red);
    link->setTextAlignment(MyLabel::AlignRight);
    panel->addSubview(link);
    return panel;
}

MyView* MyCatalogueUi::productCard(MyCarousel* carousel, const MyProduct* product) {
    // The height leads and the width is 0.8 of it: for a carousel 250 high the card is 225 by 180,
    // the square picture 144 on a side with an inset of 18, the name at y 175 and the type at y
    // 200.
    const double h = 0.9 * carousel->size().height();
    const double w = 0.8 * h;
    MyView* panel = cardPanel(w, h);
    panel->setBackgroundColor(Qt::white);
    if (!product) return panel;
    panel->setAccessibilityLabel(text(product->details.productName));
    const double side = 0.8 * w;
    const double inset = (w - side) / 2;
    auto* picture = new MyImageView(QRectF(inset, inset, side, side), text(product->graphics.image));
    picture->setContentMode(MyImageView::ScaleAspectFit);
    panel->addSubview(picture);
    auto* name = cardLabel(QRectF(10, h - 50, w - 20, 20), text(product->details.productName), 16, Qt::black);
    name->setNumberOfLines(0);
    auto* type = cardLabel(QRectF(10, h - 25, w - 10, 20), text(product->details.productType), 12, Qt::red);
    for (auto* label : {name, type}) {
        // Names longer than the narrow card shrink a little before they are cut.
        label->setAdjustsFontSizeToFit(true);
        label->setMinimumScaleFactor(0.7);
        panel->addSubview(label);
    }
    return panel;
}

MyView* MyCatalogueUi::categoryCard(MyCarousel* carousel, const MyCategory* category) {
    // Square, 0.9 of the carousel height, with the category's colour as background instead of
    // white; the picture takes the top-left quarter and the name the lower 40 percent.
    const double side = 0.9 * carousel->size().height();
    MyView* panel = cardPanel(side, side);
    if (!category) return panel;
    panel->setAccessibilityLabel(text(category->details.categoryName));
    panel->setBackgroundColor(color(category->graphics.color));
    auto* picture =
        new MyImageView(QRectF(0, 0, 0.5 * side, 0.5 * side), text(category->graphics.image_left_colored));
    picture->setContentMode(MyImageView::ScaleAspectFit);
    panel->addSubview(picture);
    auto* name =
        new MyLabel(QRectF(10, 0.6 * side, side - 20, 0.4 * side), text(category->details.categoryName));
    name->setFont(16, true);
    name->setTextColor(Qt::white);
    name->setTextAlignment(MyLabel::AlignCenter);
    name->setNumberOfLines(0);
    panel->addSubview(name);
    return panel;
}

void MyCatalogueUi::styleRootScreen(MyViewController* screen, const char* titleKey) {
    auto& colors = MyAppColors::instance();
    colors.updateColorsOnNavigationBar(screen->navigationController(), Qt::white,
                                       colors.colorTopBarBackground());
    colors.updateTitleOnNavigationBar(screen->navigationItem(), MyTexts::text(titleKey),
                                      colors.colorTopBarBackground());
    screen->navigationItem()->setLeftBarButtonItem(MyBarButtonItem::logo());
    screen->setTitle(MyTexts::text(titleKey));
}

void MyCatalogueUi::push(MyViewController* host, MyViewController* screen) {
    if (!screen) return;
    // Without a host or a navigation stack, nothing owns the new screen, so it is deleted here.
    MyNavigationController* navigation = host ? host->navigationController() : nullptr;
    if (!navigation) {
        delete screen;
        return;
    }
    // Only catalogue screens take routes; they get the host's, which are empty when the host is
    // not a catalogue screen.
    if (auto* opened = dynamic_cast<MyCatalogueScreen*>(screen))
        opened->setRoutes(MyCatalogueScreen::routesOf(host));
    navigation->pushViewController(screen, true);
}

const MyCatalogueRoutes& MyCatalogueScreen::routesOf(const MyViewController* screen) {
    // A function-local static, so the returned reference stays valid for every caller.
    static const MyCatalogueRoutes none;
    const auto* catalogueScreen = dynamic_cast<const MyCatalogueScreen*>(screen);
    return catalogueScreen ? catalogueScreen->routes() : none;
}

}  // namespace curavia
