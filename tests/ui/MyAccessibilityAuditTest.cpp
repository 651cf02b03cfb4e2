/*
 * Checks the accessibility audit against small QML scenes and against the generic components.
 * readQml loads a snippet into a 300 × 300 item parented to a window's content item and hands that
 * item to MyAccessibilityAudit::read. The Reading it returns carries both the findings about
 * controls and the texts drawn cut short. The data-driven slots feed every row through that one
 * helper, so a load error fails the row before any finding is judged. The last two slots render
 * buttons, switches and plain views through MySnapshot, and check how a table cell builds its
 * accessible name.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

#include "ui/MyAccessibilityAudit.h"
#include "ui/MyButton.h"
#include "ui/MySnapshot.h"
#include "ui/MySwitch.h"
#include "ui/MyTableViewCell.h"

using namespace curavia;

// What the self-test and the tour hold every screen to: a control that acts has a role, a name and
// a target of 44 × 44.
class MyAccessibilityAuditTest : public QObject {
    Q_OBJECT

    // Reads `qml` placed in a 300 × 300 item of a window; `error` says why it did not load.
    static MyAccessibilityAudit::Reading readQml(const QString& qml, QString& error) {
        // The engine, component and window are locals, so the scene lives only for this call;
        // everything the checks need must already be in the returned Reading.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Each snippet becomes the body of a 300 × 300 root Item, so a row writes only the control
        // it tests; for the row "hidden control" the loaded text is "import QtQuick", then "Item {
        // width: 300; height: 300", the MouseArea, and a closing brace.
        component.setData(("import QtQuick\nItem { width: 300; height: 300\n" + qml + "\n}").toUtf8(),
                          QUrl());
        // The unique_ptr owns the created root and deletes it on return; create() gives null when
        // the text does not load.
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            error = component.errorString();
            // An empty Reading has neither findings nor cut texts, so every caller checks error
            // before judging the result.
            return {};
        }
        QQuickWindow window;
        // The root must be a QQuickItem for the cast; parenting it to the window's content item
        // puts it under the item the audit starts from.
        qobject_cast<QQuickItem*>(object.get())->setParentItem(window.contentItem());
        return MyAccessibilityAudit::read(window.contentItem());
    }

  private slots:
    // The rows pair each fault with its exceptions: a named 44 × 44 button passes at the limit,
    // while 80 × 30 fails on height alone; a bare MouseArea or TapHandler has no role, yet one
    // inside a named button, one marked Accessible.ignored, a hidden one and a disabled one raise
    // nothing.
    void findsTheFaultsOfControls_data() {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QString>("finding");  // a part of the one finding expected; empty: none
        const QString named =
            QStringLiteral("Accessible.role: Accessible.Button; Accessible.name: \"Salva\"");
        QTest::newRow("named button") << "Item { width: 44; height: 44; " + named + " }"
                                      << "";
        QTest::newRow("button without a name")
            << "Item { width: 80; height: 44; Accessible.role: Accessible.Button }"
            << "without an accessible name";
        QTest::newRow("button too small") << "Item { width: 80; height: 30; " + named + " }"
                                          << "smaller than 44";
        QTest::newRow("mouse area alone") << "MouseArea { width: 60; height: 60 }"
                                          << "no accessible role";
        QTest::newRow("tap handler alone") << "Item { width: 60; height: 60; TapHandler {} }"
                                           << "no accessible role";
        QTest::newRow("mouse area inside a named button")
            << "Item { width: 60; height: 60; " + named + "; MouseArea { anchors.fill: parent } }"
            << "";
        QTest::newRow("pane that holds the screen still")
            << "MouseArea { width: 60; height: 60; Accessible.ignored: true }"
            << "";
        QTest::newRow("hidden control") << "MouseArea { visible: false; width: 60; height: 60 }"
                                        << "";
        QTest::newRow("switched off mouse area") << "MouseArea { enabled: false; width: 60; height: 60 }"
                                                 << "";
        // A text field needs a name just as a button does.
        QTest::newRow("unnamed text field")
            << "TextInput { width: 200; height: 44; Accessible.role: Accessible.EditableText }"
            << "without an accessible name";
    }
    void findsTheFaultsOfControls() {
        QFETCH(QString, qml);
        QFETCH(QString, finding);
        QString error;
        // error is filled inside readQml, so it can be checked after the findings are taken.
        const QStringList findings = readQml(qml, error).findings;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // When the row expects nothing, the message lists every finding that appeared anyway.
        if (finding.isEmpty()) {
            QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
        } else {
            // Exactly one finding, so a row cannot pass while also raising a second fault; the
            // expected text needs only to be part of it.
            QCOMPARE(findings.size(), 1);
            QVERIFY2(findings.first().contains(finding), qPrintable(findings.first()));
        }
    }

    // The same walk notes the texts drawn cut short, by the nearest named item, but for the cut
    // previews and what is not drawn.
    void readsTheTextsCutShort_data() {
        // A 40 px wide "Somministrazione giornaliera" with ElideRight is cut, while at 290 px
        // inside the 300 px root it fits. A cut text is reported as the quoted text, "in", and the
        // nearest objectName, here card.
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QString>("cut");  // the one cut text expected; empty: none
        const QString longText =
            QStringLiteral("text: \"Somministrazione giornaliera\"; elide: Text.ElideRight");
        QTest::newRow("elided") << "Item { objectName: \"card\"; Text { width: 40; " + longText + " } }"
                                << "\"Somministrazione giornaliera\" in card";
        // A Text whose cutPreview property is true is meant to be cut, so it is left out.
        QTest::newRow("cut preview") << "Text { property bool cutPreview: true; width: 40; " + longText + " }"
                                     << "";
        QTest::newRow("fits") << "Text { width: 290; " + longText + " }"
                              << "";
        QTest::newRow("hidden") << "Text { visible: false; width: 40; " + longText + " }"
                                << "";
    }
    void readsTheTextsCutShort() {
        QFETCH(QString, qml);
        QFETCH(QString, cut);
        QString error;
        const QStringList truncated = readQml(qml, error).truncated;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Whole lists are compared, so an extra cut text fails the row just as a missing one does.
        QCOMPARE(truncated, cut.isEmpty() ? QStringList() : QStringList{cut});
    }

    // The generic components name their controls from the views, so a screen only sets what a
    // view cannot know itself.
    void componentsNameTheirControls() {
        QQmlEngine engine;
        QObject owner;
        // A titled button takes its name from its title. An image button and a switch have nothing
        // to read, so each raises one finding until it gets an accessibility label.
        auto* titled = new MyButton(&owner);
        titled->setTitle(QStringLiteral("Salva"));
        auto* picture = new MyButton(&owner);
        picture->setImageName(QStringLiteral("favorite_black_no.png"));
        auto* switchControl = new MySwitch(&owner);
        auto* backgroundTap = new MyView(&owner);
        // A view with a tap action but marked as no accessibility element is left out of the
        // audit, like the ignored pane among the rows above.
        backgroundTap->setTapAction([] {});
        backgroundTap->setAccessibilityElement(false);
        const auto findingsOf = [&](QObject* object) {
            // Each object is rendered at 120 × 44, which meets the 44 px minimum height; the
            // findings come back in the snapshot's accessibility list.
            return MySnapshot::render(engine, object, QSize(120, 44)).accessibility;
        };
        QVERIFY(findingsOf(titled).isEmpty());
        QVERIFY(findingsOf(backgroundTap).isEmpty());
        QCOMPARE(findingsOf(picture).size(), 1);
        QCOMPARE(findingsOf(switchControl).size(), 1);
        picture->setAccessibilityLabel(QStringLiteral("Segna Aspirina tra i preferiti"));
        switchControl->setAccessibilityLabel(QStringLiteral("Promemoria giornalieri"));
        QVERIFY(findingsOf(picture).isEmpty());
        QVERIFY(findingsOf(switchControl).isEmpty());
    }

    // A row is read by its own name, else by the texts it shows, hidden ones left out.
    void rowIsNamedByWhatItShows() {
        // The cell joins its visible texts with a comma and turns the detail's line break into a
        // space: "Aspirina" and "2 volte\nal giorno" give "Aspirina, 2 volte al giorno". The
        // hidden label's "nascosto" is skipped.
        MyTableViewCell cell;
        cell.textLabel()->setText(QStringLiteral("Aspirina"));
        cell.detailTextLabel()->setText(QStringLiteral("2 volte\nal giorno"));
        auto* hidden = new MyLabel(&cell);
        hidden->setText(QStringLiteral("nascosto"));
        hidden->setHidden(true);
        QCOMPARE(cell.accessibleName(), QStringLiteral("Aspirina, 2 volte al giorno"));
        // An explicit label replaces the shown texts entirely.
        cell.setAccessibilityLabel(QStringLiteral("Terapia di Aspirina"));
        QCOMPARE(cell.accessibleName(), QStringLiteral("Terapia di Aspirina"));
    }
};

// QTEST_MAIN builds the application object that the QML engine and the window need.
QTEST_MAIN(MyAccessibilityAuditTest)
#include "MyAccessibilityAuditTest.moc"
