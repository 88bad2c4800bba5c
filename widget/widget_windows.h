#pragma once
// The planet widget and the about panel of the running program: made with their forms at start-up
// and gone with them at a reload.
#include <QPointer>

class AboutPanel;
class PlanetWidget;

class WidgetWindows {
public:
    WidgetWindows();
    ~WidgetWindows();
    WidgetWindows(const WidgetWindows&) = delete;
    WidgetWindows& operator=(const WidgetWindows&) = delete;

    // Null before the forms are made and once the widget is deleted.
    PlanetWidget* planet() const;
    void setPlanet(PlanetWidget* widget);
    AboutPanel* about() const;
    void setAbout(AboutPanel* widget);

private:
    QPointer<PlanetWidget> planet_;
    QPointer<AboutPanel> about_;
};

// The widgets of the running program, which its owner hands over with setWidgetWindows; a part
// used alone (a test of one window) gets its own.
WidgetWindows& widgetWindows();
void setWidgetWindows(WidgetWindows* windows);

// Short for widgetWindows().planet() and widgetWindows().about().
PlanetWidget* planetWidget();
AboutPanel* aboutWidget();

// Shows the about panel centred on the screen.
void aboutClickEvent();
