#pragma once
// Shared test doubles: every operating-system service and every dialog can be replaced by one
// that records what the program asked of it and answers as the test says.
#include <QFont>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/program.h"
#include "base/coarse_timer.h"
#include "base/dialogs.h"
#include "platform/platform.h"

namespace testing {

struct RecordedMessage {
    QString text;
    MessageButtons buttons;
    MessageIcon icon;
    QString title;
};

class RecordingDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title) override;
    QString openFileName(QWidget*, const QString& title, const QString& startFolder, const QStringList& filters,
                         const QString& selectedFilter) override;
    FontChoice font(QWidget*, const QFont& initial, quint32 colour) override;

    QList<RecordedMessage> messages;
    QList<MessageAnswer> answers; // next answers for Yes/No boxes; No when empty
    QStringList fileNames;        // next file-dialog results; cancelled when empty
    QList<FontChoice> fonts;      // next font-dialog results; cancelled when empty
    QStringList fileDialogTitles;
    QList<QFont> fontDialogInitial;
};

class FakeScreen final : public platform::Screen {
public:
    QSize size() const override { return screenSize; }
    QRect availableGeometry() const override { return available.isValid() ? available : QRect(QPoint(), screenSize); }
    double dotsPerInchX() const override { return dpiX; }
    double dotsPerInchY() const override { return dpiY; }
    QPoint origin() const override { return primaryOrigin; }
    QList<QRect> monitors() const override
    {
        return monitorList.isEmpty() ? QList<QRect>{QRect(primaryOrigin, screenSize)} : monitorList;
    }
    QSize screenSize{1920, 1080};
    QRect available;          // the whole screen when not set
    QPoint primaryOrigin;     // the primary display's corner on the desktop
    QList<QRect> monitorList; // the primary display alone when empty
    double dpiX = 96;
    double dpiY = 96;
};

class FakeShell final : public platform::Shell {
public:
    bool open(const QString& target) override;
    QStringList splitCommand(const QString& command) const override;
    bool startCommand(const QStringList& words, const QString& workingFolder) override;
    QString environment(const QString& name) const override;
    QStringList opened;
    QStringList started; // each command's words joined with "|"
    QStringList workingFolders;
    bool succeed = true;
    QHash<QString, QString> env;
};

class FakeSound final : public platform::Sound {
public:
    void play(const QString& wavPath) override { played.append(wavPath); }
    QStringList played;
};

class FakeWindowSystem final : public platform::WindowSystem {
public:
    void setTaskbarButton(QWidget*, bool shown) override { taskbar.append(shown); }
    void setInputRegion(QWidget*, const QRegion& region) override { regions.append(region); }
    void setWindowLevel(QWidget*, int level) override { levels.append(level); }
    void bringToFront(QWidget*) override { ++raised; }
    std::optional<QMargins> frameMargins(const QWidget* window) override
    {
        return unknownBeforeShown && window && !window->isVisible() ? std::nullopt : frame;
    }
    int raised = 0;
    std::optional<QMargins> frame;   // what the window manager would draw around every window
    bool unknownBeforeShown = false; // a window manager that says nothing of a window not shown
    QList<bool> taskbar;
    QList<QRegion> regions;
    QList<int> levels;
};

class FakeAutostart final : public platform::Autostart {
public:
    bool write(bool enabled, const QString& program, QString* error) override;
    QList<bool> writes;
    QString lastProgram;
    bool succeed = true;
};

class TestFolders final : public platform::Folders {
public:
    QString appDataFolder() const override { return appData; }
    QString programFolder() const override { return program; }
    QString separator() const override { return QStringLiteral("/"); }
    QString appData;
    QString program;
};

// A fresh world for one test: a temporary per-user folder, the build tree as program folder,
// and every service and dialog replaced by a recording double. Destroying it restores nothing
// the next Environment does not replace again.
class Environment {
public:
    Environment();
    ~Environment();

    // The program this world runs: built first and taken down last.
    Program program;

    QString configDir() const { return temp_.path(); }
    // <config>/Kelvo/settings.ini
    QString settingsFile() const;
    // Writes the settings file with these lines below [Software\Kelvo].
    void writeSettings(const QStringList& lines) const;
    QString readSettingsText() const;
    // The value of a key as the file holds it, or a null string when the key is missing.
    QString fileValue(const QString& key) const;

    RecordingDialogs* dialogs;
    FakeScreen* screen;
    FakeShell* shell;
    FakeSound* sound;
    FakeWindowSystem* windows;
    FakeAutostart* autostart;
    TestFolders* folders;

private:
    QTemporaryDir temp_;
};

// The build tree, which holds resources/ and help/ like an installed program folder.
QString buildTreeProgramFolder();

// Runs the start-up sequence without entering the message loop (the loop counts as running).
void startWidget();
// Tears every window down as a reload would, then lets Qt delete them.
void stopWidget();

// Speeds the program's timers up for one test and restores real time however the test ends.
struct TimeScale {
    explicit TimeScale(double factor) { setTimerSpeedUp(factor); }
    ~TimeScale() { setTimerSpeedUp(1); }
    TimeScale(const TimeScale&) = delete;
    TimeScale& operator=(const TimeScale&) = delete;
};

// The pixels of a picture whose alpha is at least minAlpha, found pixel by pixel: the plain
// reference the program's own region building is checked against.
QRegion pixelsWithAlpha(const QImage& image, int minAlpha);

} // namespace testing
