/*
 * Shows one editable line under a title and a page title, and on save hands the text to
 * savedPressed_ once the optional validator accepts it, then pops. Every edit in the field goes
 * through the static shouldChange with maxLength_. An edit that would push the text past the limit
 * is refused, while one that shortens the text passes. showTexts fills the field, the label and
 * the page title from the constructor's values; it runs at load and before each appearance.
 */
#include "screens/account/MyModifierStringOneLineViewController.h"

#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

MyModifierStringOneLineViewController::MyModifierStringOneLineViewController(
    const std::optional<QString>& text, const std::optional<QString>& title,
    const std::optional<QString>& pageTitle, QObject* parent)
    : MyViewController(parent),
      textToVisualize_(text),
      titleToVisualize_(title),
      pageTitleToVisualize_(pageTitle.value_or(QString())) {}

void MyModifierStringOneLineViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    const QColor themeColor = MyAppColors::instance().colorTopBarBackground();
    saveButton->setCornerRadius(10);
    saveButton->setTitle(MyTexts::text("strlocSave"));
    saveButton->setBackgroundColor(themeColor);
    saveButton->setTitleColor(Qt::white);
    saveButton->setBold(true);
    saveButton->setAction([this] { onClick_Save(); });
    // A tap beside the fields closes the keyboard: a gesture, not a control.
    view()->setAccessibilityElement(false);
    view()->setTapAction([this] { viewTapped(); });

    pageTitle->setFont(22, true);
    pageTitle->setTextColor(themeColor);
    pageTitle->setNumberOfLines(0);
    labelTitle->setFont(15, true);
    labelTitle->setTextColor(QColor(0x3a, 0x3a, 0x3c));
    inputField->setShouldChange([this](int start, int length, const QString& replacement) {
        // maxLength_ is read at each edit, so setMaxLength also takes effect after the screen has
        // loaded.
        return shouldChange(int(inputField->text().size()), start, length, replacement, maxLength_);
    });
    inputField->setShouldReturn([this] {
        inputField->resignFirstResponder();
        return false;
    });
    showTexts();
    // The keyboard comes up as soon as the screen loads.
    inputField->becomeFirstResponder();
    // The bar's Save and the button under the field both go to savePressed.
    navigationItem()->setRightBarButtonItem(
        MyBarButtonItem::withTitle(MyTexts::text("strlocSave"), [this] { savePressed(); }));
}

// Each appearance shows the initial value again: edits left behind when the screen was covered go.
void MyModifierStringOneLineViewController::viewWillAppear(bool) {
    showTexts();
}

void MyModifierStringOneLineViewController::viewDidAppear(bool) {
    // Sets the initial text once more when the screen is shown. Without an initial text, the field
    // is left as it is.
    if (textToVisualize_) inputField->setText(*textToVisualize_);
}

void MyModifierStringOneLineViewController::showTexts() {
    if (textToVisualize_) inputField->setText(*textToVisualize_);
    if (titleToVisualize_) labelTitle->setText(*titleToVisualize_);
    // The field's accessibility label follows the title label, which keeps its earlier text when
    // no title was given.
    inputField->setAccessibilityLabel(labelTitle->text());
    pageTitle->setText(pageTitleToVisualize_);
}

bool MyModifierStringOneLineViewController::shouldChange(int currentLength, int start, int length,
                                                         const QString& replacement, int maxLength) {
    // A range outside the current text is refused outright.
    if (start < 0 || length < 0 || start + length > currentLength) return false;
    const qsizetype newLength = currentLength + replacement.size() - length;
    // At 98 of 100 units, pasting 5 units over 1 gives 102 and is refused. A text of 120 units,
    // set from outside the filter, may still lose one unit, because the result is shorter even
    // though it stays over the limit.
    return newLength < currentLength || newLength <= maxLength;
}

void MyModifierStringOneLineViewController::savePressed() {
    const QString text = inputField->text();
    if (validator_) {
        const QString error = validator_(text);
        // An empty result means the text is accepted. A non-empty one is shown, and the screen
        // stays with the text.
        if (!error.isEmpty()) {
            alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), error);
            return;
        }
    }
    // The callback gets the text as typed, untrimmed, before the pop.
    if (savedPressed_) savedPressed_(text);
    if (auto* navigation = navigationController()) navigation->popViewController(true);
}

void MyModifierStringOneLineViewController::onClick_back() {
    // Goes back without calling savedPressed_, so nothing is handed back.
    if (auto* navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace curavia
