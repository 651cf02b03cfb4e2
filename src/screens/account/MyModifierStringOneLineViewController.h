#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <optional>

#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// A pushed screen that edits one line of text, at most 100 UTF-16 units unless told otherwise, and
// hands the text back through savedPressed when the user saves; the caller decides what to do with
// it, and may first have the save refuse a text with an alert (setValidator).
class MyModifierStringOneLineViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, pageTitle)
    MY_OUTLET(MyLabel, labelTitle)
    MY_OUTLET(MyTextField, inputField)
    MY_OUTLET(MyButton, saveButton)

  public:
    static constexpr int kMaxLength = 100;
    using SavedPressed = std::function<void(const QString& text)>;
    // The alert text for a text the save refuses; empty for one it takes.
    using Validator = std::function<QString(const QString& text)>;

    MyModifierStringOneLineViewController(const std::optional<QString>& text,
                                          const std::optional<QString>& title,
                                          const std::optional<QString>& pageTitle, QObject* parent = nullptr);

    SavedPressed savedPressed() const { return savedPressed_; }
    void setSavedPressed(SavedPressed callback) { savedPressed_ = std::move(callback); }
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void savePressed();
    void onClick_Save() { savePressed(); }
    void onClick_back();
    void viewTapped() { inputField->resignFirstResponder(); }

    // The field's filter: an edit replacing (start, length) by `replacement` of a text of
    // `currentLength` units is allowed when it shortens the text or leaves at most maxLength units.
    static bool shouldChange(int currentLength, int start, int length, const QString& replacement,
                             int maxLength = kMaxLength);

  private:
    void showTexts();

    std::optional<QString> textToVisualize_;
    std::optional<QString> titleToVisualize_;
    QString pageTitleToVisualize_;
    SavedPressed savedPressed_;
    Validator validator_;
    int maxLength_ = kMaxLength;
};

}  // namespace curavia
