#pragma once
// What the right-click menu's commands ask of the program that owns them: a reload, and the
// preferences window, which sits above the menu. The owner hands itself over with setMenuHost;
// with no owner (the menu tested alone) the requests do nothing and the window counts as closed.
class QWidget;

class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void reload() = 0;
    virtual bool preferencesVisible() const = 0;
    // The preferences window, loaded hidden first when it is not loaded; nullptr when it cannot be.
    virtual QWidget* loadPreferencesHidden() = 0;
    // The lock check box follows the menu's Lock command.
    virtual void setPreferencesPreventDragging(bool checked) = 0;
};

MenuHost* menuHost();
void setMenuHost(MenuHost* host);
