#pragma once
// The kinds of control the preferences window is made of, and how to find its controls by name.
#include <QList>
#include <QString>

class QWidget;

enum class ControlKind {
    CommandButton,
    CheckBox,
    OptionButton,
    Label,
    TextBox,
    ComboBox,
    ListBox,
    Frame,
    Image,
    Slider,
    Other,
};

ControlKind controlKind(const QWidget* control);

// Every control of the window in a stable order: the window's children, depth first, descending
// only into frames; the parts Qt builds inside a control (viewports, scroll bars) are not controls.
QList<QWidget*> prefsControls(QWidget* window);
// Marks a part of the window itself (its scroll bar), which no list of controls includes.
void markWindowPart(QWidget* part);

// The control of that name, or nullptr.
QWidget* prefsControl(QWidget* window, const QString& name);
// Element index of a control array such as lblPosition, or nullptr.
QWidget* prefsControlElement(QWidget* window, const QString& name, int index);
