#pragma once
// The hidden window that owns the widget's right-click menu.
#include <QHash>
#include <QWidget>

class QAction;
class QMenu;

class MenuWindow : public QWidget {
    Q_OBJECT
public:
    MenuWindow();
    ~MenuWindow() override;

    QMenu* mnuMainMenu() const { return mainMenu_; }
    // The item of that name ("mnuLockWidget"), or nullptr.
    QAction* item(const char* name) const;
    void setChecked(const char* name, bool checked);
    void setItemVisible(const char* name, bool visible);
    void setCaption(const char* name, const QString& caption);
    bool isChecked(const char* name) const;

    // Pops the menu up at the mouse pointer.
    void popupMainMenu();
    // Pops the menu up at a point of the screen with its first item chosen, as a menu opened
    // from the keyboard is.
    void popupMainMenuFromKeyboard(const QPoint& globalPos);

    // Items and their commands, in menu order (data shared with the tests).
    struct ItemRow {
        const char* name;
        const char* caption; // "-" is a separator, "" an empty item
        const char* parent;  // nullptr: the main menu
        void (*command)();
    };
    static const ItemRow* items(int* count);

private:
    QMenu* mainMenu_ = nullptr;
    QHash<QByteArray, QAction*> actions_;
};
