#pragma once
// The owner of the two widget forms: the planet form with its dragging, position saving,
// double-click command and keys, and the hidden about form.
#include <QPointF>
#include <QPointer>
#include <QString>

#include "widget/widget_form.h"

class PlanetForms {
public:
    WidgetForm* aboutForm() const { return aboutForm_; }
    void setAboutForm(WidgetForm* f) { aboutForm_ = f; }
    WidgetForm* planetForm() const { return planetForm_; }
    void setPlanetForm(WidgetForm* f) { planetForm_ = f; }

    // Makes the planet form at (x, y) and shows it, and makes the hidden about form.
    void showPlanet(float x, float y, const QString& caption);

    // The planet form's events, as the form passes them on.
    void doubleClicked(Qt::KeyboardModifiers modifiers);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // Quitting: saves the widget's position, then tears everything down and ends the program.
    void quit();

private:
    void savePosition();
    void popupMenuFromKeyboard();
    QPointer<WidgetForm> planetForm_;
    QPointer<WidgetForm> aboutForm_;
    QPointF mDragAnchor{0, 0};
};

// The owner of the widget forms of the running program, which its owner hands over with
// setPlanetForms; a part used alone (a test of one window) gets one of its own.
PlanetForms* planetForms();
void setPlanetForms(PlanetForms* forms);
