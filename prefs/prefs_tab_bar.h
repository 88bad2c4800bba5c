#pragma once
// The row of tab pictures as one keyboard control. The pictures stay what the mouse uses; this
// control takes the keyboard focus for the whole row, moves between the tabs with Left, Right,
// Home and End, marks the chosen tab's caption while it has the focus (as a check box marks its
// text), and tells assistive technology that the row is a list of page tabs. Choosing a tab here
// runs the very routine a click runs.
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;

class PrefsTabBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QFrame* button;       // the tab button the mouse uses
        QLabel* captionLabel; // the caption under its picture, where the focus mark goes
        QString caption;
    };
    // current answers which tab is shown; activate switches to a tab as a click on it does.
    PrefsTabBar(QWidget* window, QList<Tab> tabs, std::function<int()> current, std::function<void(int)> activate);

    int count() const { return int(tabs_.size()); }
    int currentIndex() const;
    QString caption(int index) const;
    QFrame* button(int index) const;
    // The tab's area on the screen.
    QRect globalRect(int index) const;
    // Switches to a tab (nothing when it is shown already or out of range).
    void activate(int index);
    // The tab so many steps away: wrapping round the ends or stopping at them.
    void step(int delta, bool wrap);
    // To be called whenever the tab shown changed, however it was chosen.
    void currentChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateMark(int index);
    void paintFocusMark(QLabel* label);
    void notifyFocus();

    QList<Tab> tabs_;
    std::function<int()> current_;
    std::function<void(int)> activate_;
    int lastCurrent_ = -1;
};
