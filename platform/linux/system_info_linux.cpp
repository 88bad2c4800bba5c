#include "platform/system_services.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::system {
namespace {

class LinuxSystemInfo final : public SystemInfo {
public:
    // There is no Windows version to report here.
    bool windowsVersion(QString*, int*, int*) const override { return false; }
    // Desktop styles are always drawn as themed.
    bool themeActive() const override { return true; }
    quint32 buttonFaceColour() const override
    {
        const QColor c = QGuiApplication::palette().color(QPalette::Button);
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
};

} // namespace

std::unique_ptr<SystemInfo> makeSystemInfo() { return std::make_unique<LinuxSystemInfo>(); }

} // namespace platform::system
