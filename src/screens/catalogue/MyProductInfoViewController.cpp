/*
 * Builds the product page: a picture row, a description row and one row per information element,
 * each of which expands in place when tapped. Open elements are tracked by address in
 * infosEnlarged. cellForRow reads that list to choose the plus or minus picture and whether to
 * show the text. didSelectRow flips an element's entry and reloads the table. The favourite star
 * sits in the navigation bar, and a separate button starts a therapy for the product.
 */
#include "screens/catalogue/MyProductInfoViewController.h"

#include <algorithm>

#include "account/MyLiveUpdates.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyPictures.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
const QString kCellImage = QStringLiteral("cellImageIdentifier");
const QString kCellDesc = QStringLiteral("cellDescIdentifier");
const QString kCellInfos = QStringLiteral("cellInfosIdentifier");
}  // namespace

MyProductInfoViewController::MyProductInfoViewController(const MyProduct& product, QObject* parent)
    : MyViewController(parent),
      product(product),
      userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          if (kinds.count("favorites") && isViewLoaded()) setFavoriteMenuIcon();
      }) {
    setHidesBottomBarWhenPushed(true);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    // The action is wired here, before the view loads; viewDidLoad only styles the button.
    btnAttivaTerapia->setAction([this] { onClick_OpenTerapia(); });
}

MyProductInfoViewController::~MyProductInfoViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyProductInfoViewController::viewDidLoad() {
    tableView->registerCell<MyProductInfoImageTableViewCell>(kCellImage);
    tableView->registerCell<MyProductInfoDescTableViewCell>(kCellDesc);
    tableView->registerCell<MyProductInfoInfosTableViewCell>(kCellInfos);
    // Only an estimate; every row except the picture sizes to its content.
    tableView->setEstimatedRowHeight(80);
    btnAttivaTerapia->setBackgroundColor(Qt::white);
    btnAttivaTerapia->setTitleColor(Qt::red);
    btnAttivaTerapia->setCornerRadius(5);
    btnAttivaTerapia->setClipsToBounds(true);
    btnAttivaTerapia->setBorderWidth(1);
    btnAttivaTerapia->setBorderColor(Qt::red);
    btnAttivaTerapia->setTitle(MyTexts::text("strlocProduct_Info_BtnActivateTherapy"));
    // Built at load, then rebuilt after each toggle and each user-data change that names
    // favourites.
    setFavoriteMenuIcon();
}

void MyProductInfoViewController::viewWillAppear(bool) {
    auto& colors = MyAppColors::instance();
    // Repaints the shared bar with this page's colours on each appearance, because the category
    // screen below paints it in its own.
    colors.updateColorsOnNavigationBar(navigationController(), Qt::white, colors.colorTopBarBackground());
    colors.updateTitleOnNavigationBar(navigationItem(), MyCatalogueUi::text(product.details.productName),
                                      colors.colorTopBarBackground());
    // Clearing here collapses every element each time the page appears.
    infosEnlarged.clear();
    reloadData();
}

void MyProductInfoViewController::setFavoriteMenuIcon() {
    auto* button = new MyButton();
    button->setImageName(product.isFavorite() ? QStringLiteral("favorite_black_ok.png")
                                              : QStringLiteral("favorite_black_no.png"));
    button->setFrame(QRectF(QPointF(0, 0), MyPictures::pictureSize(button->imageName())));
    button->setAction([this] { onClick_Favorite(); });
    button->setAccessibilityLabel(MyCatalogueUi::favoriteActionName(
        product.isFavorite(), MyCatalogueUi::text(product.details.productName)));
    navigationItem()->setRightBarButtonItem(new MyBarButtonItem(button));
}

void MyProductInfoViewController::onClick_Favorite() {
    product.changeFavorite();
    setFavoriteMenuIcon();
}

void MyProductInfoViewController::onClick_OpenTerapia() {
    // Does nothing when the host's routes offer no product therapy creator. A product without an
    // ID passes an empty string.
    if (!routes().therapyCreatorForProduct) return;
    MyCatalogueUi::push(this,
                        routes().therapyCreatorForProduct(product.details.productID.value_or(std::string())));
}

// Compares addresses, so the entries point into product.infos.elements and stay valid only while
// that vector is not reallocated.
bool MyProductInfoViewController::isEnlarged(const MyProductInfo* info) const {
    return std::find(infosEnlarged.begin(), infosEnlarged.end(), info) != infosEnlarged.end();
}

void MyProductInfoViewController::reloadData() {
    tableView->reloadData();
}

int MyProductInfoViewController::numberOfRows(MyTableView*, int section) {
    // The information section has one row per element, so 3 elements give rows 0 to 2. Every other
    // section has a single row.
    return section == SectionInfos ? int(product.infos.elements.size()) : 1;
}

MyTableViewCell* MyProductInfoViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    if (indexPath.section == SectionImage) {
        auto* cell = table->dequeueReusableCell<MyProductInfoImageTableViewCell>(kCellImage);
        MyViewUtils::resetCell(cell);
        // The picture and description rows take no touches, so only information rows reach
        // didSelectRow.
        cell->setUserInteractionEnabled(false);
        cell->setProduct(product);
        return cell;
    }
    if (indexPath.section == SectionDesc) {
        auto* cell = table->dequeueReusableCell<MyProductInfoDescTableViewCell>(kCellDesc);
        MyViewUtils::resetCell(cell);
        cell->setUserInteractionEnabled(false);
        cell->setProduct(product);
        return cell;
    }
    auto* cell = table->dequeueReusableCell<MyProductInfoInfosTableViewCell>(kCellInfos);
    MyViewUtils::resetCell(cell);
    // at() stays in range because numberOfRows reported exactly this many rows for the section.
    const MyProductInfo& info = product.infos.elements.at(size_t(indexPath.row));
    cell->setInfo(info, isEnlarged(&info));
    return cell;
}

double MyProductInfoViewController::heightForRow(MyTableView*, const MyIndexPath& indexPath) {
    // Only the picture row is fixed, at 240; the others size to their content, so an expanded
    // element grows to fit its text.
    return indexPath.section == SectionImage ? 240 : MyTableView::automaticDimension;
}

void MyProductInfoViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    // Deselected at once, with animation, so the row does not stay highlighted while it toggles.
    table->deselectRow(indexPath, true);
    // Ignores taps outside the information section or past its end.
    if (indexPath.section != SectionInfos || indexPath.row < 0 ||
        size_t(indexPath.row) >= product.infos.elements.size())
        return;
    const MyProductInfo* info = &product.infos.elements[size_t(indexPath.row)];
    // Acts as a toggle: a second tap on an open element removes it and collapses it again. Several
    // elements may be open at once.
    const auto open = std::find(infosEnlarged.begin(), infosEnlarged.end(), info);
    if (open != infosEnlarged.end())
        infosEnlarged.erase(open);
    else
        infosEnlarged.push_back(info);
    reloadData();
}

MyProductInfoImageTableViewCell::MyProductInfoImageTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    iconImage->setContentMode(MyImageView::ScaleAspectFit);
}

void MyProductInfoImageTableViewCell::setProduct(const MyProduct& product) {
    iconImage->setImageName(MyCatalogueUi::text(product.graphics.image));
    // The picture row is read out by the product name.
    setAccessibilityLabel(MyCatalogueUi::text(product.details.productName));
}

MyProductInfoDescTableViewCell::MyProductInfoDescTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    productName->setFont(22, true);
    productName->setNumberOfLines(0);
    productType->setFont(15);
    productType->setTextColor(Qt::red);
    productDesc->setFont(15);
    productDesc->setNumberOfLines(0);
    productDescPackage->setFont(14);
    productDescPackage->setTextColor(Qt::darkGray);
    productDescPackage->setNumberOfLines(0);
}

void MyProductInfoDescTableViewCell::setProduct(const MyProduct& product) {
    productName->setText(MyCatalogueUi::text(product.details.productName));
    productType->setText(MyCatalogueUi::text(product.details.productType));
    productDesc->setText(MyCatalogueUi::text(product.details.productDetails));
    productDescPackage->setText(MyCatalogueUi::text(product.package.content));
}

MyProductInfoInfosTableViewCell::MyProductInfoInfosTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    titleLabel->setFont(16, true);
    titleLabel->setNumberOfLines(0);
    descLabel->setFont(15);
    descLabel->setNumberOfLines(0);
    plusImage->setImageName(QStringLiteral("info_plus.png"));
    minusImage->setImageName(QStringLiteral("info_minus.png"));
    plusImage->setContentMode(MyImageView::ScaleAspectFit);
    minusImage->setContentMode(MyImageView::ScaleAspectFit);
}

void MyProductInfoInfosTableViewCell::setInfo(const MyProductInfo& info, bool expanded) {
    titleLabel->setText(MyCatalogueUi::text(info.infoTitle));
    minusImage->setHidden(!expanded);
    plusImage->setHidden(expanded);
    // Collapsed, the description is emptied, so under the automatic height the row shrinks to its
    // title.
    descLabel->setText(expanded ? MyCatalogueUi::text(info.infoDesc) : QString());
}

}  // namespace curavia
