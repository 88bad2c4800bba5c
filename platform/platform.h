#pragma once
// The operating-system services the program needs. Only this folder knows which system it runs on:
// each service is an interface with one implementation per system, and services() is the one factory.
// Tests may replace a service with their own implementation through the set* functions.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

// Per-user folders and the program's own folder.
class Folders {
public:
    virtual ~Folders() = default;
    // Per-user, persistent application-data folder without a trailing separator; empty when unknown.
    virtual QString appDataFolder() const = 0;
    // The folder that holds resources/ and help/.
    virtual QString programFolder() const = 0;
    // Path separator used when the program builds paths by hand.
    virtual QString separator() const = 0;
};

// The primary screen, in logical pixels.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;
    // The part of the screen that windows may use (without panels and docks).
    virtual QRect availableGeometry() const { return QRect(QPoint(0, 0), size()); }
    // The primary display's top-left corner on the desktop: not 0, 0 where a monitor stands left
    // of or above it, as X11 counts.
    virtual QPoint origin() const { return QPoint(0, 0); }
    // Every monitor's place on the desktop; a change (one unplugged) re-places the widget.
    virtual QList<QRect> monitors() const { return {QRect(origin(), size())}; }
    virtual double dotsPerInchX() const = 0;
    virtual double dotsPerInchY() const = 0;
};

// Window-manager states that Qt does not expose the same way everywhere.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Taskbar button (and pager entry) on or off.
    virtual void setTaskbarButton(QWidget* window, bool shown) = 0;
    // Only the pixels inside the region take the mouse; an empty region takes none. Regions are
    // in the window's device pixels (logical pixels times its device pixel ratio).
    virtual void setInputRegion(QWidget* window, const QRegion& deviceRegion) = 0;
    // 0 = below all windows, 1 = raised to the top of the normal level, 2 = above all windows.
    virtual void setWindowLevel(QWidget* window, int level) = 0;
    // In front of the other windows of its level.
    virtual void bringToFront(QWidget* window) = 0;
    // The clearly opaque pixels of a per-pixel-alpha window, in device pixels, for the times the
    // system cannot blend it with what lies below: the window is then cut to them. Where blending
    // comes and goes (a compositing manager that starts and stops), the window system follows
    // by itself; where it always works, there is nothing to do.
    virtual void setSolidRegion(QWidget*, const QRegion&) {}
    // What the window manager draws around a top-level window (title bar, borders), in logical
    // pixels; for a window not shown yet, what it will draw. Nothing when nobody can say.
    virtual std::optional<QMargins> frameMargins(const QWidget*) { return std::nullopt; }
    // Where the window system has the inside of a top-level window now, in logical pixels, asked
    // of it rather than remembered; nothing when it cannot say.
    virtual std::optional<QPoint> windowPosition(const QWidget*) { return std::nullopt; }
};

// Opening files, folders and pages, and starting commands.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file, folder or web address with the user's preferred program; true on success.
    virtual bool open(const QString& target) = 0;
    // Opens as open() does, then calls done with whether the opening program succeeded, once that
    // is known; the event loop runs meanwhile. By default that is open()'s own answer.
    virtual void openThen(const QString& target, const std::function<void(bool)>& done) { done(open(target)); }
    // The words of a command line by the system's quoting rules: the program, then its arguments.
    virtual QStringList splitCommand(const QString& command) const = 0;
    // Starts the program words[0] with the other words as its arguments, as the user and without
    // a shell; true when the program started.
    virtual bool startCommand(const QStringList& words, const QString& workingFolder) = 0;
    // An environment variable the double-click command may name; empty when unset.
    virtual QString environment(const QString& name) const = 0;
};

// Short event sounds played asynchronously from a .wav file.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString& wavPath) = 0;
};

// Starting the widget when the user logs on.
class Autostart {
public:
    virtual ~Autostart() = default;
    // enabled: the entry starts the given program; otherwise the entry is kept but disabled.
    // Returns false with a reason when the entry cannot be written.
    virtual bool write(bool enabled, const QString& program, QString* error) = 0;
};

// System look and version facts used by the preferences window's theme rules.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // Version name; false when the system cannot say (the caller then uses the failure text).
    virtual bool windowsVersion(QString* name, int* major, int* minor) const = 0;
    virtual bool themeActive() const = 0;
    // Button-face colour as 0x00BBGGRR.
    virtual quint32 buttonFaceColour() const = 0;
};

// Holds an advisory lock that serialises writers of one file between processes.
class FileLock {
public:
    virtual ~FileLock() = default;
    virtual bool locked() const = 0;
    // Why the lock was not taken: another holder kept it for the whole wait, or the lock itself
    // could not be made.
    virtual QString error() const = 0;
};
// Waits at most waitMs for another holder to let go (0: one try); the caller never blocks longer,
// however long the other holder keeps it (a stopped process, a hung network file system).
std::unique_ptr<FileLock> lockFile(const QString& filePath, int waitMs);

// Marks the one process that runs the widget for a settings file. The system drops the mark when
// the process ends, however it ends, so a crash or a kill never leaves one behind; programs the
// widget starts do not inherit it.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Another process holds the mark for the same settings file.
    virtual bool heldElsewhere() const = 0;
};
// Takes the mark of a settings file without waiting. Two paths that name the same file share one
// mark. When no mark can be made at all it is not held elsewhere either: the widget runs unguarded
// rather than not at all.
std::unique_ptr<InstanceLock> lockInstance(const QString& settingsFile);

Folders& folders();
Screen& screen();
WindowSystem& windowSystem();
Shell& shell();
Sound& sound();
Autostart& autostart();
SystemInfo& systemInfo();

// Test seams: replace a service (nullptr restores the system's own).
void setFolders(std::unique_ptr<Folders> s);
void setScreen(std::unique_ptr<Screen> s);
void setWindowSystem(std::unique_ptr<WindowSystem> s);
void setShell(std::unique_ptr<Shell> s);
void setSound(std::unique_ptr<Sound> s);
void setAutostart(std::unique_ptr<Autostart> s);
void setSystemInfo(std::unique_ptr<SystemInfo> s);

} // namespace platform
