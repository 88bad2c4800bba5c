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
        return s ? s->size() : QSize();
    }
    QRect availableGeometry() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect();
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
