// The X11/Wayland rule applied before the application object exists.
#include "platform/display_session.h"

#include <QtTest>

// Checks chooseDisplay as a pure decision: the display name, the Wayland name and the user's
// platform choice go in as plain strings, and a lambda answers in place of an X server. No row
// needs a running display. The result carries either a platform to set, or a problem to report, or
// neither when things can stay as they are.
class TestDisplaySession : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void TestDisplaySession::choice_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("qpa");
    // The answer the lambda gives if the rule asks whether the X display responds.
    QTest::addColumn<bool>("xAnswers");
    QTest::addColumn<QString>("platform");     // what QT_QPA_PLATFORM becomes; empty = untouched
    QTest::addColumn<QString>("problemNames"); // a word the message must contain; empty = no problem

    QTest::newRow("plain X11") << ":0"
                               << ""
                               << "" << true << ""
                               << "";
    // The one row that sets a platform: both displays are there, the user chose nothing and X
    // answers, so xcb is picked over Wayland.
    QTest::newRow("Wayland with XWayland") << ":0"
                                           << "wayland-0"
                                           << "" << true << "xcb"
                                           << "";
    // A choice made by the user is left untouched, even though the same two displays would
    // otherwise lead to xcb.
    QTest::newRow("Wayland, user chose wayland") << ":0"
                                                 << "wayland-0"
                                                 << "wayland" << true << ""
                                                 << "";
    QTest::newRow("Wayland, user chose xcb") << ":0"
                                             << "wayland-0"
                                             << "xcb" << true << ""
                                             << "";
    // Having a Wayland display is not enough without a choice by the user: the missing X display
    // is reported, with no switch to native Wayland.
    QTest::newRow("Wayland without XWayland") << ""
                                              << "wayland-0"
                                              << "" << false << ""
                                              << "DISPLAY";
    // Here DISPLAY is set but nothing answers, so the message must name the display that was
    // tried, :1, instead of the variable.
    QTest::newRow("Wayland, XWayland silent") << ":1"
                                              << "wayland-0"
                                              << "" << false << ""
                                              << ":1";
    // With neither display set, the message has to mention the Wayland variable too.
    QTest::newRow("nothing at all") << ""
                                    << ""
                                    << "" << false << ""
                                    << "WAYLAND_DISPLAY";
    QTest::newRow("X server silent") << ":9"
                                     << ""
                                     << "" << false << ""
                                     << ":9";
    QTest::newRow("xcb chosen, no DISPLAY") << ""
                                            << ""
                                            << "xcb" << false << ""
                                            << "DISPLAY";
    // Options after the colon do not hide the choice of xcb; the silent display is still noticed
    // and reported.
    QTest::newRow("xcb with options, silent") << ":5"
                                              << ""
                                              << "xcb:nograb" << false << ""
                                              << ":5";
    // A platform that does without X raises no problem, although there is no display and the probe
    // would answer no.
    QTest::newRow("offscreen chosen, no display") << ""
                                                  << ""
                                                  << "offscreen" << false << ""
                                                  << "";
    QTest::newRow("wayland chosen, no DISPLAY") << ""
                                                << "wayland-0"
                                                << "wayland" << false << ""
                                                << "";
}

void TestDisplaySession::choice()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, qpa);
    QFETCH(bool, xAnswers);
    QFETCH(QString, platform);
    QFETCH(QString, problemNames);

    // Collects the names passed to the probe. It stays empty when the rule decides without asking,
    // and the loop at the end then has nothing to compare.
    QStringList asked;
    const platform::DisplayChoice c = platform::chooseDisplay({display, wayland, qpa}, [&](const QString& name) {
        asked.append(name);
        return xAnswers;
    });
    QCOMPARE(c.platform, platform);
    if (problemNames.isEmpty()) {
        QVERIFY2(c.problem.isEmpty(), qPrintable(c.problem));
    } else {
        QVERIFY2(c.problem.contains(problemNames), qPrintable(c.problem));
        // A problem and a platform exclude each other: when a problem is reported, no platform may
        // be set as well.
        QVERIFY(c.platform.isEmpty());
    }
    // Only the display that was named is ever asked.
    for (const QString& name : asked)
        QCOMPARE(name, display);
}

QTEST_GUILESS_MAIN(TestDisplaySession)
#include "test_display_session.moc"
