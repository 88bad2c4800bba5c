#pragma once
// What the widget's windows ask of the program that owns them. The owner hands itself over
// with setWidgetHost; with no owner (a window tested alone) the requests do nothing.
class QPoint;

class WidgetHost {
public:
    virtual ~WidgetHost() = default;
    // A key went down on the planet, as QKeyEvent::key() gives it (F5 reloads).
    virtual void keyPressed(int key) = 0;
    // The window system closed the planet: the program ends as its Close command ends it.
    virtual void quit() = 0;
    // The right button on the planet: the right-click menu at the pointer.
    virtual void popupMenu() = 0;
    // The Menu key or Shift+F10: the menu at that point, its first item chosen.
    virtual void popupMenuFromKeyboard(const QPoint& globalPos) = 0;
    // While the preferences window shows, a drag's end saves no position.
    virtual bool preferencesVisible() const = 0;
    // The planet window has just been shown: it takes its window level.
    virtual void applyWindowLevel() = 0;
};

WidgetHost* widgetHost();
void setWidgetHost(WidgetHost* host);
