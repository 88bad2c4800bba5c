#pragma once
// The widget started from a settings file, with its preferences window loaded hidden, as the
// start-up sequence leaves it; every dialog and service is a recording double.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include "prefs/preferences_dialog.h"
#include "prefs/prefs_window.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace testing {

struct PrefsWorld {
    // Starts the widget with these settings lines (not a first run) and returns its window.
    PreferencesDialog* open(QStringList lines = {})
    {
        lines << QStringLiteral("firstTimeRun=false");
        env.writeSettings(lines);
        startWidget();
        return window();
    }

    // Closes the window and loads it again hidden, as the menu does on its next use.
    PreferencesDialog* reopen()
    {
        unloadPreferences();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<PreferencesDialog*>(loadPreferencesWindowHidden());
    }

    static PreferencesDialog* window() { return qobject_cast<PreferencesDialog*>(loadPreferencesWindowHidden()); }

    // Texts of the common error reports shown so far.
    QStringList reports() const
    {
        QStringList out;
        for (const RecordedMessage& m : env.dialogs->messages)
            if (m.text.startsWith(QLatin1String("Error ")))
                out << m.text;
        return out;
    }

    Environment env;
};

// Any Qt warning fails the test, except what the offscreen platform cannot do.
inline void failOnUnexpectedWarnings()
{
    static QtMessageHandler previous = nullptr;
    if (!previous)
        previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
                    return;
                previous(type, context, message);
            });
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

} // namespace testing
