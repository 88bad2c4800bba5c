/*
 * Answers each screen question by asking Qt anew, so a changed primary screen or monitor list
 * shows at the next call. The class keeps no state, and its methods can be called in any order.
 * Those that need the primary screen return an empty value or 0.0 when there is none.
 */
#include "platform/system_services.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

class QtScreen final : public Screen {
public:
    QSize size() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // QSize() is -1 by -1, so isValid() tells a missing screen from a real one.
        return s ? s->size() : QSize();
    }
    QRect availableGeometry() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect();
    }
    QPoint origin() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().topLeft() : QPoint();
    }
    QList<QRect> monitors() const override
    {
        QList<QRect> all;
        for (const QScreen* s : QGuiApplication::screens())
            all.append(s->geometry());
        return all;
    }
    double dotsPerInchX() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->logicalDotsPerInchX() : 0.0;
    }
    double dotsPerInchY() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->logicalDotsPerInchY() : 0.0;
    }
};

} // namespace

std::unique_ptr<Screen> makeQtScreen() { return std::make_unique<QtScreen>(); }

} // namespace platform
