/*
 * Sorts widgets into the kinds the preferences code treats alike, and lists or looks up a window's
 * controls. The kind comes from the Qt class, with the order of the casts settling classes that
 * inherit from one another. The kinds also steer the tree walk: prefsControls goes down only into
 * bare widgets and those classed as Frame, so changing what counts as a frame changes which
 * controls are listed. Lookups by name use Qt's recursive search and can reach widgets the walk
 * leaves out.
 */
#include "prefs/control_kinds.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariant>

namespace {

bool isPictureLabel(const QLabel* label)
{
    // Images carry the img prefix of their design names; a label that only shows a picture counts too.
    return label->objectName().startsWith(QLatin1String("img"))
        || (label->text().isEmpty() && !label->pixmap().isNull());
}

} // namespace

ControlKind controlKind(const QWidget* control)
{
    if (!control)
        return ControlKind::Other;
    if (qobject_cast<const QCheckBox*>(control))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(control))
        return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(control))
        return ControlKind::CommandButton;
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return isPictureLabel(label) ? ControlKind::Image : ControlKind::Label;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextBox;
    if (qobject_cast<const QComboBox*>(control))
        return ControlKind::ComboBox;
    if (qobject_cast<const QAbstractItemView*>(control))
        return ControlKind::ListBox;
    // QScrollBar derives from QAbstractSlider, so it has to be caught before the slider test or it
    // would be reported as Slider.
    if (qobject_cast<const QScrollBar*>(control))
        return ControlKind::Other;
    if (qobject_cast<const QAbstractSlider*>(control))
        return ControlKind::Slider;
    if (qobject_cast<const QGroupBox*>(control))
        return ControlKind::Frame;
    // A plain frame, not one of the scroll areas and other controls built on QFrame.
    if (control->metaObject()->className() == QByteArrayLiteral("QFrame"))
        return ControlKind::Frame;
    return ControlKind::Other;
}

namespace {

// Dynamic property set by markWindowPart and read by collectControls. A widget without it gives an
// invalid QVariant, which toBool turns into false.
const char* const kWindowPart = "kelvoWindowPart";

void collectControls(QWidget* container, QList<QWidget*>& out)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Dialogs and popups parented to the window are windows themselves and are left out with
        // everything under them.
        if (!w || w->isWindow() || w->property(kWindowPart).toBool())
            continue;
        // A bare widget only groups controls (a central widget, say); its children count, not it.
        if (w->metaObject()->className() == QByteArrayLiteral("QWidget")) {
            collectControls(w, out);
            continue;
        }
        // A frame goes into the list before its own contents, so code that works through the list
        // reaches the container first.
        out.append(w);
        if (controlKind(w) == ControlKind::Frame)
            collectControls(w, out);
    }
}

} // namespace

QList<QWidget*> prefsControls(QWidget* window)
{
    QList<QWidget*> controls;
    if (window)
        collectControls(window, controls);
    return controls;
}

QWidget* prefsControl(QWidget* window, const QString& name)
{
    if (!window)
        return nullptr;
    return window->findChild<QWidget*>(name);
}

QWidget* prefsControlElement(QWidget* window, const QString& name, int index)
{
    if (!window)
        return nullptr;
    const QList<QWidget*> all = window->findChildren<QWidget*>(name);
    for (QWidget* w : all) {
        // Elements of a control array share one object name and differ in this property. The
        // isValid test matters for element 0: toInt on a missing property also gives 0, so a plain
        // widget of the same name would match.
        const QVariant i = w->property("index");
        if (i.isValid() && i.toInt() == index)
            return w;
    }
    return nullptr;
}

void markWindowPart(QWidget* part) { part->setProperty(kWindowPart, true); }
