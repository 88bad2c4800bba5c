#pragma once
// The planet widget and the about panel of the running program: made with their forms at start-up
// and gone with them at a reload.
#include <QPointer>

class cwAbout;
class cwPlanet;

class WidgetWindows {
public:
    WidgetWindows();
    ~WidgetWindows();
    WidgetWindows(const WidgetWindows&) = delete;
    WidgetWindows& operator=(const WidgetWindows&) = delete;

    // Null before the forms are made and once the widget is deleted.
    cwPlanet* planet() const;
    void setPlanet(cwPlanet* widget);
    cwAbout* about() const;
    void setAbout(cwAbout* widget);

private:
    QPointer<cwPlanet> planet_;
    QPointer<cwAbout> about_;
};

// The widgets of the running program, which its owner hands over with setWidgetWindows; a part
// used alone (a test of one window) gets its own.
WidgetWindows& widgetWindows();
void setWidgetWindows(WidgetWindows* windows);

// Short for widgetWindows().planet() and widgetWindows().about().
cwPlanet* planetWidget();
cwAbout* aboutWidget();

// Shows the about panel centred on the screen.
void aboutClickEvent();
