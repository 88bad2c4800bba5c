#pragma once
// The widget's three background timers: the settings file's check for requests of a second
// instance, following the screen, and the count towards the reveal of a widget hidden for a while.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

#include "platform/files.h"

class QTimer;

// The key under which "kelvo preferences" asks the running widget for its preferences.
inline constexpr char kPreferencesRequestKey[] = "openPreferences";

class WidgetTimers : public QObject {
    Q_OBJECT
public:
    WidgetTimers();
    QTimer* settingsTimer = nullptr;
    QTimer* rotationTimer = nullptr;
    QTimer* revealWidgetTimer = nullptr;

    // The settings timer's tick: takes the unhide and preferences requests from the file.
    void checkSettingsFile();
    // The rotation timer's tick: places the widget again when the screen changed.
    void followScreen();
    // The reveal timer's tick: counts the hide's minutes and shows the widget when they are up.
    void countTowardsReveal();
    // Opens the preferences when "kelvo preferences" asks for them.
    std::function<void()> preferencesRequested;

private:
    void activatePlanet();
    void takePreferencesRequest();
    // The settings file as the unhide check last read it, and what it found there.
    platform::FileStamp unhideReadStamp_;
    QString unhideReadValue_;
    // The monitors as the rotation timer last saw them.
    QList<QRect> monitors_;
};
