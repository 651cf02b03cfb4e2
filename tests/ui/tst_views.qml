import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Ui

Item {
    width: 390
    height: 844

    MyLabel { id: label; text: "Uno"; fontSize: 20 }
    MyLabelView { id: labelView; view: label; width: 200; height: 40 }
    MyButton { id: button; title: "Accedi" }
    MyButtonView { id: buttonView; view: button; y: 50; width: 200; height: 44 }
    MySwitch { id: toggle }
    MySwitchView { id: toggleView; view: toggle; y: 100 }
    MyTextField { id: field; placeholder: "E-mail" }
    MyTextFieldView { id: fieldView; view: field; y: 150; width: 300; height: 44 }
    MyProgressHUD { id: hud }
    MyHudView { id: hudView; view: hud; y: 200; width: 390; height: 300 }

    MyDatePicker { id: picker; mode: MyDatePicker.ModeTime }
    MyDatePickerView { id: pickerView; view: picker; y: 520; width: 320; height: 216 }

    // A short text in a tall label, as a card's preview is.
    MyLabel { id: preview; text: "Anteprima"; fontSize: 16; numberOfLines: 0 }
    MyLabelView { id: previewView; view: preview; y: 740; width: 200; height: 100 }

    // A word wider than its label at a large size, and one line longer than its label.
    MyLabel { id: wordy; text: "Somministrazione giornaliera"; fontSize: 17; numberOfLines: 0 }
    MyLabelView { id: wordyView; view: wordy; x: 180; width: 200; height: 200 }
    MyLabel { id: oneLine; text: "Segna come preferito"; fontSize: 17 }
    MyLabelView { id: oneLineView; view: oneLine; x: 180; y: 210; width: 200; height: 40 }

    SignalSpy { id: taps; target: button; signalName: "tapped" }

    TestCase {
        name: "Views"
        when: windowShown

        // A time given in code stands in the middle of the wheels at once, not after a roll.
        function test_timeWheelsShowAGivenTimeAtOnce() {
            const hours = findChild(pickerView, "hourWheel")
            const minutes = findChild(pickerView, "minuteWheel")
            for (const [hour, minute] of [[3, 5], [22, 50], [11, 0]]) {
                picker.date = new Date(2021, 2, 12, hour, minute)
                compare(hours.currentIndex, hour)
                compare(minutes.currentIndex, minute)
                for (const wheel of [hours, minutes]) {
                    const item = wheel.currentItem
                    verify(item !== null)
                    const middle = item.mapToItem(wheel, 0, item.height / 2).y
                    verify(Math.abs(middle - wheel.height / 2) < 1, "centred at once: " + middle)
                }
            }
        }

        function test_labelFollowsItsObject() {
            const text = findChild(labelView, "text")
            compare(text.text, "Uno")
            compare(text.font.pixelSize, 20)
            label.text = "Due"
            label.textColor = "red"
            label.bold = true
            label.textAlignment = MyLabel.AlignCenter
            compare(text.text, "Due")
            verify(Qt.colorEqual(text.color, "red"))
            verify(text.font.bold)
            compare(text.horizontalAlignment, Text.AlignHCenter)
            label.hidden = true
            verify(!labelView.visible)
            label.hidden = false
        }

        // The patient's text size reaches every component at once: the sizes the views carry and the
        // components' own, and the heights that hold a line of text.
        function test_textSizeScalesTheFonts() {
            const text = findChild(labelView, "text")
            const title = findChild(buttonView, "title")
            const input = findChild(fieldView, "input")
            button.title = "Accedi"
            for (const [choice, scale] of [[MyTextSize.ExtraLarge, 1.6], [MyTextSize.Large, 1.3],
                                           [MyTextSize.Normal, 1]]) {
                Fixture.setTextSize(choice)
                compare(MyTextSize.scale, scale)
                compare(text.font.pixelSize, Math.round(20 * scale))
                compare(title.font.pixelSize, Math.round(17 * scale))
                compare(input.font.pixelSize, Math.round(17 * scale))
                compare(MyTheme.buttonHeight, Math.ceil(44 + 17 * (scale - 1)))
            }
            // What the controllers set stays as they set it.
            compare(label.fontSize, 20)
        }

        // At a large size a word wider than its label, or a line longer than its one-line label,
        // shrinks towards the normal size rather than breaking or being cut; at normal size nothing
        // changes.
        function test_textTooLongForItsPlaceShrinksTowardsNormal() {
            const words = findChild(wordyView, "text")
            const line = findChild(oneLineView, "text")
            Fixture.setTextSize(MyTextSize.ExtraLarge)
            verify(words.font.pixelSize < Math.round(17 * 1.6) && words.font.pixelSize >= 17,
                   "shrinks, not below normal: " + words.font.pixelSize)
            compare(words.wrapMode, Text.WordWrap)
            verify(!words.truncated && !line.truncated)
            verify(words.contentWidth <= wordyView.width, "the long word fits its line: " + words.contentWidth)
            verify(line.contentWidth <= oneLineView.width, "the line fits its label: " + line.contentWidth)
            Fixture.setTextSize(MyTextSize.Normal)
            compare(words.font.pixelSize, 17)
            compare(line.font.pixelSize, 17)
            verify(!line.truncated)
        }

        // Whether a band of rows of a grabbed image holds any of the label's dark text.
        function hasInk(image, fromRow, toRow) {
            for (let y = fromRow; y < toRow; ++y) {
                for (let x = 0; x < image.width; x += 2) {
                    const c = image.pixel(x, y)
                    if (c.a > 0.5 && c.r < 0.5) return true
                }
            }
            return false
        }

        // A label's text stands in the middle of its height, or from the top when it aligns top.
        function test_labelTextStartsAtTheTopWhenItAlignsTop() {
            const text = findChild(previewView, "text")
            compare(text.verticalAlignment, Text.AlignVCenter)
            waitForRendering(previewView)
            let image = grabImage(previewView)
            verify(!hasInk(image, 0, 20), "middle: nothing at the top")
            verify(hasInk(image, 40, 60), "middle: the text in the middle")
            preview.alignsTop = true
            compare(text.verticalAlignment, Text.AlignTop)
            waitForRendering(previewView)
            image = grabImage(previewView)
            verify(hasInk(image, 0, 20), "top: the text at the top")
            verify(!hasInk(image, 40, 100), "top: nothing below the line")
            preview.alignsTop = false
        }

        function test_buttonTapsReachTheObjectWhileEnabled() {
            mouseClick(buttonView)
            compare(taps.count, 1)
            button.enabled = false
            mouseClick(buttonView)
            compare(taps.count, 1)
            button.enabled = true
            button.title = "Esci"
            compare(findChild(buttonView, "title").text, "Esci")
        }

        function test_switchTapTogglesTheObject() {
            const knob = findChild(toggleView, "knob")
            const offX = knob.x
            mouseClick(toggleView)
            verify(toggle.on)
            tryVerify(() => knob.x > offX)
        }

        function test_typingGoesThroughTheField() {
            const input = findChild(fieldView, "input")
            mouseClick(fieldView)
            verify(field.firstResponder)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
            field.text = "xyz"
            compare(input.text, "xyz")
            field.secureTextEntry = true
            compare(input.echoMode, TextInput.Password)
            field.resignFirstResponder()
            verify(!input.activeFocus)
        }

        function test_overlayShowsItsLabel() {
            verify(!hudView.visible)
            hud.labelText = "Attendere"
            hud.show(false)
            verify(hudView.visible)
            compare(findChild(hudView, "label").text, "Attendere")
            hud.hide(false)
            verify(!hudView.visible)
        }
    }
}
