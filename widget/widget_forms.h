#pragma once
// The owner of the two widget forms: the planet form with its dragging, position saving,
// double-click command and keys, and the hidden about form.
#include <QPointF>
#include <QPointer>
#include <QString>

#include "widget/widget_form.h"

class cfMain {
public:
    WidgetForm* aboutForm() const { return aboutForm_; }
    void setAboutForm(WidgetForm* f) { aboutForm_ = f; }
    WidgetForm* planetForm() const { return planetForm_; }
    void setPlanetForm(WidgetForm* f) { planetForm_ = f; }

    void InitAndShowAsFreeForm(float X, float Y, float dx, float dy, const QString& Caption);

    void planetForm_DblClick(int Shift);
    void planetForm_MouseMove(int Button, int Shift, float X, float Y);
    void planetForm_KeyDown(int KeyCode, int Shift);
    void planetForm_MouseUp(int Button, int Shift, float X, float Y);
    // Quitting: saves the widget's position, then tears everything down and ends the program.
    void Form_Unload();

private:
    void savePosition();
    void popupMenuFromKeyboard();
    QPointer<WidgetForm> planetForm_;
    QPointer<WidgetForm> aboutForm_;
    QPointF mDragAnchor{0, 0};
};

// The owner of the widget forms of the running program, which its owner hands over with
// setMainForms; a part used alone (a test of one window) gets one of its own.
cfMain* fMain();
void setMainForms(cfMain* forms);
