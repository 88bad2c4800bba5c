/*
 * Creates timers, reads display positions from the live screen list and hands out one stateless
 * cConstructor. Display numbers can shift when screens come or go.
 */
#include "widget/framework.h"

#include <QGuiApplication>
#include <QScreen>

cTimer* cConstructor::Timer(int intervalMs, bool enabled, QObject* owner)
{
    auto* t = new cTimer(intervalMs, owner);
    t->setEnabled(enabled);
    return t;
}

DisplayInfo cConstructor::Displays(int item) const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* chosen = nullptr;
    if (item == 1)
        chosen = primary;
    else if (item >= 2) {
        // The other displays follow the primary one in the system's order.
        QList<QScreen*> others = screens;
        others.removeAll(primary);
        // With three screens, item 3 reads index 1; item 4 would read index 2, so chosen stays
        // null and the result is 0, 0.
        if (item - 2 < others.size())
            chosen = others.at(item - 2);
    }
    DisplayInfo info;
    if (chosen) {
        info.Left = chosen->geometry().left();
        info.Top = chosen->geometry().top();
    }
    return info;
}

int cConstructor::DisplayCount() const { return int(QGuiApplication::screens().size()); }

cConstructor& New_c()
{
    static cConstructor c;
    return c;
}
