#include "ui/MyAccessibilityAudit.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRegularExpression>

namespace curavia {

namespace {
// The attached Accessible object of an item, when its layout set any Accessible property. Read by
// its properties: the attached type itself is not public.
const QObject* accessibleOf(const QQuickItem* item) {
    for (const QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) return child;
    return nullptr;
}

bool isActingRole(int role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::ListItem:
        case QAccessible::PageTab:
        case QAccessible::ComboBox:
        case QAccessible::Link:
        case QAccessible::MenuItem:
            return true;
        default:
            return false;
    }
}

// An acting role that a screen reader is shown (not ignored), or 0.
int actingRoleOf(const QQuickItem* item) {
    const QObject* accessible = accessibleOf(item);
    if (!accessible || accessible->property("ignored").toBool()) return 0;
    const int role = accessible->property("role").toInt();
    return isActingRole(role) ? role : 0;
}

// A mouse area or a tap handler that is on: the item answers a finger.
bool takesTaps(const QQuickItem* item) {
    // A mouse area's own `enabled` is not the item's: read the property the layout sets.
    if (qstrcmp(item->metaObject()->className(), "QQuickMouseArea") == 0)
        return item->isEnabled() && item->property("enabled").toBool();
    for (const QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickTapHandler") == 0 &&
            child->property("enabled").toBool())
            return true;
    return false;
}

bool underActingRole(const QQuickItem* item, const QQuickItem* root) {
    for (const QQuickItem* at = item; at; at = at == root ? nullptr : at->parentItem())
        if (actingRoleOf(at)) return true;
    return false;
}

// "MyButtonView 'deleteAccountButton' at 16,620 (358 × 44)": the QML type without the engine's
// suffix, the object name when there is one, the place in the window.
QString describe(const QQuickItem* item) {
    static const QRegularExpression engineSuffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    QString type = QString::fromLatin1(item->metaObject()->className()).remove(engineSuffix);
    if (type.startsWith(QStringLiteral("QQuick"))) type = type.mid(6);
    if (!item->objectName().isEmpty()) type += QStringLiteral(" '%1'").arg(item->objectName());
    const QPointF at = item->mapToScene(QPointF(0, 0));
    return QStringLiteral("%1 at %2,%3 (%4 × %5)")
        .arg(type)
        .arg(qRound(at.x()))
        .arg(qRound(at.y()))
        .arg(qRound(item->width()))
        .arg(qRound(item->height()));
}

// Taken out of the screen reader's reach on purpose (a picture that only decorates, a pane that
// holds the screen still under a progress mark).
bool hiddenOnPurpose(const QQuickItem* item) {
    const QObject* accessible = accessibleOf(item);
    return accessible && accessible->property("ignored").toBool();
}

// A visible text drawn cut short (elided or stopped at its line count), but for the cut previews
// the screens' rules ask for (`property bool cutPreview` on the Text).
bool isCutShort(const QQuickItem* item) {
    return item->inherits("QQuickText") && item->property("truncated").toBool() &&
           !item->property("cutPreview").toBool();
}

void collectControls(QQuickItem* item, QList<MyAccessibilityAudit::Control>& into) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (const int role = actingRoleOf(item))
        into.append({item, accessibleOf(item)->property("name").toString().trimmed(), role});
    for (QQuickItem* child : item->childItems()) collectControls(child, into);
}

// One walk for both readings; `place` is the nearest named item, which names a cut text.
void readItem(const QQuickItem* item, const QQuickItem* root, const QString& place,
              MyAccessibilityAudit::Reading& reading) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    QStringList& findings = reading.findings;
    if (hiddenOnPurpose(item)) {
        // Its own taps are no control; what it holds is still read.
    } else if (actingRoleOf(item)) {
        const QString name = accessibleOf(item)->property("name").toString().trimmed();
        if (!name.isEmpty()) reading.shown.append({name, place});
        if (name.isEmpty())
            findings << describe(item) + QStringLiteral(": a control without an accessible name");
        // Half a point of rounding is not a smaller target.
        const double minimum = MyAccessibilityAudit::kMinimumTarget - 0.5;
        if (item->width() < minimum || item->height() < minimum)
            findings << describe(item) + QStringLiteral(": a control smaller than 44 × 44");
    } else if (takesTaps(item) && !underActingRole(item, root)) {
        findings << describe(item) + QStringLiteral(": takes taps but has no accessible role");
    }
    const QString here = item->objectName().isEmpty() ? place : item->objectName();
    // Texts shown: labels, and the text views a patient reads (not a field being typed into).
    if (item->inherits("QQuickText") ||
        (item->inherits("QQuickTextEdit") && item->property("readOnly").toBool())) {
        const QString text = item->property("text").toString();
        if (!text.trimmed().isEmpty()) reading.shown.append({text, here});
    }
    if (isCutShort(item))
        reading.truncated
            << QStringLiteral("\"%1\" in %2").arg(item->property("text").toString().left(60), here);
    for (const QQuickItem* child : item->childItems()) readItem(child, root, here, reading);
}
}  // namespace

MyAccessibilityAudit::Reading MyAccessibilityAudit::read(const QQuickItem* root) {
    Reading reading;
    if (root) readItem(root, root, QStringLiteral("window"), reading);
    return reading;
}

QList<MyAccessibilityAudit::Control> MyAccessibilityAudit::controls(QQuickItem* root) {
    QList<Control> list;
    if (root) collectControls(root, list);
    return list;
}

void MyAccessibilityAudit::press(QQuickItem* item) {
    // The attached object's signal is the handler a screen reader's press runs.
    if (const QObject* accessible = item ? accessibleOf(item) : nullptr)
        QMetaObject::invokeMethod(const_cast<QObject*>(accessible), "pressAction");
}

}  // namespace curavia
