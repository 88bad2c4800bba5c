// The preferences window's own font: the selector's request and answer, which controls take the
// font, the four keys written, and stored values that are not what they should be.
#include <QCheckBox>
#include <QFontDialog>
#include <QtTest>

#include "prefs/fonts.h"
#include "prefs/prefs_fixture.h"
#include "prefs/prefs_world.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"

namespace {

// Builds the reply of a user who pressed OK. The size is set as a fraction, so 10.5 reaches the
// code under test unrounded. The colour is a number with red in its lowest byte: 255 is pure red.
FontChoice answer(const QString& family, double points, bool italic, quint32 colour, int weight = QFont::Normal)
{
    FontChoice c;
    c.accepted = true;
    c.font = QFont(family);
    c.font.setPointSizeF(points);
    c.font.setItalic(italic);
    c.font.setWeight(QFont::Weight(weight));
    c.colour = colour;
    return c;
}

// A settings file, the settings read from it and a fixture window, ready for chooseFont(). The
// environment is declared before the window, so it is built first and outlives it.
struct FontWorld {
    explicit FontWorld(const QStringList& lines = {
                           QStringLiteral("prefsFont=times new roman"), QStringLiteral("prefsFontSize=8"),
                           QStringLiteral("prefsFontItalics=false"), QStringLiteral("prefsFontColour=0")})
    {
        env.writeSettings(lines);
        // Loads the lines just written into widgetSettings(); tests that need file and memory to
        // differ change the memory afterwards.
        readSettingsFile(settingsLocation().section, settingsLocation().file);
        // Save starts disabled so that a test can see chooseFont() enable it.
        window.save->setEnabled(false);
    }
    // Reads from the settings file, not from memory, so it shows what was really stored.
    QString file(const char* key) const { return env.fileValue(QLatin1String(key)); }

    testing::Environment env;
    testing::PrefsFixture window;
};

// Covers the kinds of control that take both font and colour: group box, frame, label, check box,
// radio button, combo box, line edit and text edit.
const char* const kTextKinds[] = {"fraGeneral",      "fraGeneralInner",         "lblWindow",
                                  "lblGitHub",       "chkGenStartup",           "optSample",
                                  "cmbAspectHidden", "txtPrefsFontCurrentSize", "txtAboutText"};
// Buttons take the face and size but keep their own text colour.
const char* const kButtons[] = {"btnSave", "btnCancel", "btnPrefsFont"};
// Sliders and picture labels must get neither font nor palette.
const char* const kUntouched[] = {"sliOpacity", "sliGaugeSize", "imgWindow", "imgWindowClicked"};

// Qt keeps text colour under different palette roles: Text for edit boxes, ButtonText for the
// combo box, WindowText for the rest. Reading one role for them all would compare a colour that
// the control does not draw its text with.
QColor textColour(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return w->palette().color(QPalette::Text);
    if (qobject_cast<QComboBox*>(w))
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(QPalette::WindowText);
}

} // namespace

// Two functions are at the centre: changeFormFont() applies a font to a window, and chooseFont()
// asks for one, applies it and stores it. Most tests run them on the small fixture window, with
// answers queued in env.dialogs->fonts; an empty queue acts as Cancel. Results are then checked in
// the controls, in widgetSettings() and in the settings file, since these can go wrong separately.
// The test of disabled controls needs the full preferences window, and one test drives Qt's own
// font dialog.
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the ban on warnings is in force for every one of
    // them.
    void init() { testing::failOnUnexpectedWarnings(); }

    // The result is a times b divided by c, rounded to the nearest whole number, with exact halves
    // going to the even neighbour. So 8 * 96 / 72 = 10.67 gives 11, 5 / 2 = 2.5 gives 2 and 3 / 2
    // = 1.5 also gives 2.
    void fMulDiv_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        QTest::newRow("8 pt at 96 dpi") << 8 << 96 << 72 << 11;
        QTest::newRow("12 pt at 96 dpi") << 12 << 96 << 72 << 16;
        // A zero divisor is answered with -1 instead of being divided by.
        QTest::newRow("no divisor") << 8 << 96 << 0 << -1;
        QTest::newRow("half goes to even, down") << 5 << 1 << 2 << 2;
        QTest::newRow("half goes to even, up") << 3 << 1 << 2 << 2;
        QTest::newRow("negative half") << -3 << 1 << 2 << -2;
        // The same function turns pixels into tenths of a point: 16 * 720 / 96 = 120, which is 12
        // pt.
        QTest::newRow("pixels to tenths") << 16 << 720 << 96 << 120;
    }

    void fMulDiv()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        // The leading :: is needed because the plain name would find this test slot instead of the
        // function.
        QCOMPARE(::fMulDiv(a, b, c), result);
    }

    void changeFormFontReachesTextControlsOnly()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        // Taken before the change, to show afterwards that the buttons kept their colour.
        const QColor buttonText = w.save->palette().color(QPalette::ButtonText);
        // The starting face, size and slant all differ from what is requested below, so a control
        // that is skipped cannot pass by chance.
        for (const char* name : kTextKinds)
            w.control(name)->setFont(QFont(QStringLiteral("DejaVu Serif"), 9, QFont::Bold));

        ::changeFormFont(&w, QStringLiteral("Arial"), 10, 700, 1, true, 255);

        for (const char* name : kTextKinds) {
            QWidget* c = w.control(name);
            QCOMPARE(c->font().family(), QStringLiteral("Arial"));
            QCOMPARE(c->font().pointSize(), 10);
            QVERIFY(c->font().italic());
            QVERIFY2(!c->font().underline(), name);
            // Weight is never applied: the bold set before stays, nothing makes it bolder.
            QCOMPARE(c->font().weight(), QFont::Bold);
            // 255 has its red byte full and the other two empty, hence pure red.
            QCOMPARE(textColour(c), QColor(255, 0, 0));
        }
        for (const char* name : kButtons) {
            QWidget* c = w.control(name);
            QCOMPARE(c->font().family(), QStringLiteral("Arial"));
            QCOMPARE(c->font().pointSize(), 10);
            QCOMPARE(c->palette().color(QPalette::ButtonText), buttonText);
        }
        for (const char* name : kUntouched) {
            // Comparing fonts would prove nothing here, because a child inherits its parent's
            // font. These attributes tell whether a font or palette was set on the control itself.
            QVERIFY2(!w.control(name)->testAttribute(Qt::WA_SetFont), name);
            QVERIFY2(!w.control(name)->testAttribute(Qt::WA_SetPalette), name);
        }
    }

    // Each row gives the settings that lead the window to disable some controls, and the names of
    // those controls. The font lines are the same in both rows.
    void disabledControlsLookDisabled_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("disabled");
        const QStringList font{QStringLiteral("prefsFont=DejaVu Sans"), QStringLiteral("prefsFontSize=8"),
                               QStringLiteral("prefsFontItalics=false"), QStringLiteral("prefsFontColour=0")};
        QTest::newRow("development tab, debug off")
            << (font + QStringList{QStringLiteral("debug=0"), QStringLiteral("skinTheme=light")})
            << QStringList{"txtDefaultEditor", "lblDefaultEditor", "btnDefaultEditor", "lblDefaultEditorNote"};
        QTest::newRow("position lists in percent mode, dark shade")
            << (font + QStringList{QStringLiteral("widgetPosition=1"), QStringLiteral("skinTheme=dark")})
            << QStringList{"cmbWidgetLandscape", "cmbWidgetPortrait", "txtLandscapeHoffset", "txtPortraitYoffset"};
    }
    void disabledControlsLookDisabled()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, disabled);
        testing::PrefsWorld world;
        // Uses the full window, because the fixture has no logic that would disable anything.
        PreferencesDialog* w = world.open(lines);
        // And again after a font is chosen with the selector.
        world.env.dialogs->fonts.append(answer(QStringLiteral("DejaVu Sans"), 10, false, 0, QFont::Normal));
        // The first round checks the window as loaded. The click that ends it uses up the one
        // queued answer, and the second round checks the same controls after that font was
        // applied.
        for (int round = 0; round < 2; ++round) {
            for (const QString& name : disabled) {
                QWidget* c = w->findChild<QWidget*>(name);
                QVERIFY2(c && !c->isEnabled(), qPrintable(name));
                const QPalette p = c->palette();
                const QPalette::ColorRole role = c->foregroundRole();
                // Lightness runs from 0 to 255. With enabled text at 0 and a window shade of 240,
                // the greyed text has to lie between 60 and 180. The differences are signed, so
                // the text must be darker than its background, in the dark shade too.
                const int enabled = p.color(QPalette::Active, role).lightness();
                const int greyed = p.color(QPalette::Disabled, role).lightness();
                const int back = w->palette().color(QPalette::Window).lightness();
                // Greyed text lies plainly between the enabled text and the shade behind it.
                QVERIFY2(greyed - enabled >= 60, qPrintable(name + QStringLiteral(" %1 %2").arg(enabled).arg(greyed)));
                QVERIFY2(back - greyed >= 60, qPrintable(name + QStringLiteral(" %1 %2").arg(greyed).arg(back)));
            }
            w->btnPrefsFont->click();
        }
    }

    // An empty face and a size of 0 mean "leave as it is", while the colour is applied regardless.
    void changeFormFontKeepsSizeAndFaceWhenNotGiven()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        w.startup->setFont(QFont(QStringLiteral("DejaVu Serif"), 9));
        ::changeFormFont(&w, QString(), 0, 0, 0, false, 0x00FF00);
        QCOMPARE(w.startup->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w.startup->font().pointSize(), 9);
        QCOMPARE(textColour(w.startup), QColor(0, 255, 0));
    }

    // Follows one accepted choice to each place it must reach: the text controls, the two boxes
    // that describe the font, the settings in memory and the four keys in the file.
    void okAppliesAndStores()
    {
        FontWorld world({QStringLiteral("prefsFont=times new roman"), QStringLiteral("prefsFontSize=8"),
                         QStringLiteral("prefsFontItalics=false"), QStringLiteral("prefsFontColour=255")});
        // The answer is bold on purpose: weight is not carried over, and the loop below checks
        // that no text control turned bold.
        world.env.dialogs->fonts.append(answer(QStringLiteral("Arial"), 10, true, 255, QFont::Bold));
        testing::PrefsFixture& w = world.window;

        chooseFont(&w);

        // The dialog opens on the shipped face at the stored size and style.
        QCOMPARE(world.env.dialogs->fontDialogInitial.size(), 1);
        const QFont initial = world.env.dialogs->fontDialogInitial[0];
        QCOMPARE(initial.family(), QStringLiteral("Centurion Light SF"));
        QCOMPARE(initial.pointSize(), 8);
        QVERIFY(!initial.italic());

        QVERIFY(w.save->isEnabled());
        for (const char* name : kTextKinds) {
            QCOMPARE(w.control(name)->font().family(), QStringLiteral("Arial"));
            QCOMPARE(w.control(name)->font().pointSize(), 10);
            QVERIFY(w.control(name)->font().italic());
            QVERIFY2(w.control(name)->font().weight() != QFont::Bold, name);
            QCOMPARE(textColour(w.control(name)), QColor(255, 0, 0));
        }
        // This box names the chosen face and is also drawn in it, so text and font are checked
        // separately.
        QCOMPARE(w.prefsFont->text(), QStringLiteral("Arial"));
        QCOMPARE(w.prefsFont->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.prefsFont->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(w.prefsFontSize->text(), QStringLiteral("10"));

        QCOMPARE(widgetSettings().prefsFont, QStringLiteral("Arial"));
        QCOMPARE(world.file("prefsFont"), QStringLiteral("Arial"));
        QCOMPARE(world.file("prefsFontSize"), QStringLiteral("10"));
        // Booleans are written with a capital, whatever spelling the file had before.
        QCOMPARE(world.file("prefsFontItalics"), QStringLiteral("True"));
        QCOMPARE(world.file("prefsFontColour"), QStringLiteral("255"));
    }

    void colourKeyIsWrittenWithACapital()
    {
        FontWorld world({QStringLiteral("prefsFont=times new roman"), QStringLiteral("prefsFontSize=8"),
                         QStringLiteral("prefsFontItalics=false")});
        // The file has no colour line in this test, so the value is given in memory.
        widgetSettings().prefsFontColour = QStringLiteral("0");
        world.env.dialogs->fonts.append(answer(QStringLiteral("Arial"), 9, false, 128));
        chooseFont(&world.window);
        // Searches the raw text because the spelling of the key is the point. The line was absent
        // at the start, so chooseFont() must have written it, and the leading newline ties the
        // match to the start of a line.
        QVERIFY(world.env.readSettingsText().contains(QLatin1String("\nPrefsFontColour=128")));
    }

    // 10.5 and 11.5 lie exactly between two sizes and go to the even one, 10 and 12. Plain
    // rounding up would turn 10.5 into 11.
    void sizesRoundHalfToEven_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("stored");
        QTest::newRow("10.5") << 10.5 << "10";
        QTest::newRow("11.5") << 11.5 << "12";
        QTest::newRow("9.4") << 9.4 << "9";
        QTest::newRow("12") << 12.0 << "12";
    }

    void sizesRoundHalfToEven()
    {
        QFETCH(double, points);
        QFETCH(QString, stored);
        FontWorld world;
        world.env.dialogs->fonts.append(answer(QStringLiteral("Arial"), points, false, 0));
        chooseFont(&world.window);
        QCOMPARE(world.file("prefsFontSize"), stored);
        QCOMPARE(world.window.prefsFontSize->text(), stored);
    }

    // With no answer queued the dialog counts as cancelled. The controls keep their font, yet the
    // stored values are still written back in standard form: 8.0 becomes 8 and false becomes
    // False.
    void cancelRewritesTheStoredValuesNormalised()
    {
        FontWorld world({QStringLiteral("prefsFont=Courier"), QStringLiteral("prefsFontSize=8.0"),
                         QStringLiteral("prefsFontItalics=false"), QStringLiteral("prefsFontColour=0")});
        testing::PrefsFixture& w = world.window;
        const QFont before = w.startup->font();

        chooseFont(&w);

        QCOMPARE(world.env.dialogs->fontDialogInitial.size(), 1);
        QCOMPARE(w.startup->font(), before);
        QCOMPARE(w.prefsFont->text(), QStringLiteral("Courier"));
        // Even after Cancel this box is redrawn in the stored face, unlike the other controls.
        QCOMPARE(w.prefsFont->font().family(), QStringLiteral("Courier"));
        QCOMPARE(w.prefsFontSize->text(), QStringLiteral("8"));
        QCOMPARE(world.file("prefsFont"), QStringLiteral("Courier"));
        QCOMPARE(world.file("prefsFontSize"), QStringLiteral("8"));
        QCOMPARE(world.file("prefsFontItalics"), QStringLiteral("False"));
        QCOMPARE(world.file("prefsFontColour"), QStringLiteral("0"));
        QVERIFY(world.env.dialogs->messages.isEmpty());
    }

    // The fallback face is for display alone: the box shows arial, while the setting stays empty
    // in memory and in the file.
    void cancelWithNoFaceShowsArial()
    {
        FontWorld world({QStringLiteral("prefsFont="), QStringLiteral("prefsFontSize=8"),
                         QStringLiteral("prefsFontItalics=false"), QStringLiteral("prefsFontColour=0")});
        widgetSettings().prefsFont.clear();
        chooseFont(&world.window);
        QCOMPARE(world.window.prefsFont->text(), QStringLiteral("arial"));
        QCOMPARE(world.window.prefsFont->font().family(), QStringLiteral("arial"));
        QVERIFY(widgetSettings().prefsFont.isEmpty());
        QCOMPARE(world.file("prefsFont"), QString(""));
    }

    // An accepted answer without a face is stored as times new roman, unlike the cancelled case
    // above, which leaves an empty face empty.
    void okOnAnEmptyFaceIsTimesNewRoman()
    {
        FontWorld world;
        world.env.dialogs->fonts.append(answer(QString(), 10, false, 0));
        chooseFont(&world.window);
        QCOMPARE(world.file("prefsFont"), QStringLiteral("times new roman"));
    }

    // Text that cannot be read as a boolean or a number gives error 13, and a number out of range
    // gives error 6. Size is more lenient: "abc" counts as 0 and the dialog opens. Italics accepts
    // TRUE in capitals and 1 as true.
    void storedValuesThatAreNotWhatTheyShouldBe_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("report"); // empty: none, the dialog opens
        QTest::newRow("italics maybe")
            << "prefsFontItalics"
            << "maybe"
            << "Error 13 (Type mismatch) in procedure btnPrefsFont_Click of Form planetPrefs";
        QTest::newRow("italics empty")
            << "prefsFontItalics"
            << ""
            << "Error 13 (Type mismatch) in procedure btnPrefsFont_Click of Form planetPrefs";
        QTest::newRow("colour red") << "prefsFontColour"
                                    << "red"
                                    << "Error 13 (Type mismatch) in procedure btnPrefsFont_Click of Form planetPrefs";
        QTest::newRow("colour too big") << "prefsFontColour"
                                        << "99999999999"
                                        << "Error 6 (Overflow) in procedure btnPrefsFont_Click of Form planetPrefs";
        QTest::newRow("size too big") << "prefsFontSize"
                                      << "99999"
                                      << "Error 6 (Overflow) in procedure btnPrefsFont_Click of Form planetPrefs";
        QTest::newRow("size abc counts as 0") << "prefsFontSize"
                                              << "abc"
                                              << "";
        QTest::newRow("italics TRUE") << "prefsFontItalics"
                                      << "TRUE"
                                      << "";
        QTest::newRow("italics 1") << "prefsFontItalics"
                                   << "1"
                                   << "";
    }

    void storedValuesThatAreNotWhatTheyShouldBe()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, report);
        FontWorld world;
        // Reaches the setting through the member pointer kept with its key. Only the memory
        // changes; the file keeps its good values, so any write would show up against the text
        // saved next.
        widgetSettings().*(findSettingKey(key)->field) = value;
        const QString before = world.env.readSettingsText();

        chooseFont(&world.window);

        // A bad value must stop the process before the dialog opens: one report, an unchanged
        // file, and the bad value still in memory, not replaced by a default.
        if (!report.isEmpty()) {
            QCOMPARE(world.env.dialogs->messages.size(), 1);
            QCOMPARE(world.env.dialogs->messages[0].text, report);
            QVERIFY(world.env.dialogs->fontDialogInitial.isEmpty());
            QCOMPARE(world.env.readSettingsText(), before);
            QCOMPARE(widgetSettings().*(findSettingKey(key)->field), value);
            return;
        }
        QVERIFY(world.env.dialogs->messages.isEmpty());
        QCOMPARE(world.env.dialogs->fontDialogInitial.size(), 1);
        const QFont initial = world.env.dialogs->fontDialogInitial[0];
        // No answer was queued, so the accepted rows end as a Cancel, which writes the values back
        // in standard form: "abc" as 0, "TRUE" and "1" as True.
        if (key == QLatin1String("prefsFontSize")) {
            QCOMPARE(world.file("prefsFontSize"), QStringLiteral("0"));
            QCOMPARE(world.window.prefsFontSize->text(), QStringLiteral("0"));
        } else {
            QVERIFY(initial.italic());
            QCOMPARE(world.file("prefsFontItalics"), QStringLiteral("True"));
        }
    }

    // A QFont keeps the face it was asked for even when the system has none by that name, while
    // fontInfo() describes the font Qt uses in its place. The last check makes sure that there is
    // a usable one.
    void aFaceThatDoesNotExistIsStillApplied()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        ::changeFormFont(&w, QStringLiteral("No Such Face At All"), 11, 0, 0, false, 0);
        QCOMPARE(w.startup->font().family(), QStringLiteral("No Such Face At All"));
        QCOMPARE(w.startup->font().pointSize(), 11);
        QVERIFY(w.startup->fontInfo().pointSize() > 0);
    }

    void realDialogOffersFaceStyleAndSizeOnly_data()
    {
        QTest::addColumn<bool>("underline");
        QTest::newRow("underlined going in") << true;
        QTest::newRow("plain going in") << false;
    }

    // The platform dialog itself, answered as a user would: no effects to tick, and what it does
    // not offer (underline, colour) comes back as it went in whatever the face chosen.
    void realDialogOffersFaceStyleAndSizeOnly()
    {
        QFETCH(bool, underline);
        // From here on dialogs() has to open the real font dialog and not a recording double.
        setDialogs(nullptr);
        QFont initial(QStringLiteral("DejaVu Sans"));
        initial.setPointSize(9);
        initial.setUnderline(underline);
        bool sawDialog = false;
        // Stays -1 if the dialog is never reached, so a missed dialog cannot pass for one with no
        // boxes.
        int visibleBoxes = -1;
        // Must be set up before the call to font(), which blocks until the dialog closes. The
        // timer fires inside the dialog's own event loop and answers it from there.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            visibleBoxes = 0;
            // Counts the visible boxes only, since the dialog may hold its effect boxes hidden.
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                visibleBoxes += box->isVisible() ? 1 : 0;
            QFont other(QStringLiteral("DejaVu Serif"));
            other.setPointSize(14);
            // Both effects are set to the opposite of the initial font, so the checks would notice
            // if they leaked into the result.
            other.setUnderline(!underline);
            other.setStrikeOut(true);
            dialog->setCurrentFont(other);
            dialog->accept();
        });
        const FontChoice choice = dialogs().font(nullptr, initial, 0x123456);
        QVERIFY(sawDialog);
        QCOMPARE(visibleBoxes, 0);
        QVERIFY(choice.accepted);
        // 14 instead of the initial 9 shows that the user's choice came through, while underline
        // and colour return as they went in.
        QCOMPARE(choice.font.pointSize(), 14);
        QCOMPARE(choice.font.underline(), underline);
        QVERIFY(!choice.font.strikeOut());
        QCOMPARE(choice.colour, quint32(0x123456));
    }

    // Builds the environment and window directly, because FontWorld would write a settings file.
    // The values are therefore set in memory by hand. The choice must still reach memory and the
    // controls, and no file may be created by storing it.
    void withoutASettingsFileNothingIsWritten()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        widgetSettings().prefsFont = QStringLiteral("Arial");
        widgetSettings().prefsFontSize = QStringLiteral("8");
        widgetSettings().prefsFontItalics = QStringLiteral("false");
        widgetSettings().prefsFontColour = QStringLiteral("0");
        env.dialogs->fonts.append(answer(QStringLiteral("DejaVu Sans"), 12, false, 0));
        chooseFont(&w);
        QVERIFY(!QFile::exists(env.settingsFile()));
        QCOMPARE(widgetSettings().prefsFont, QStringLiteral("DejaVu Sans"));
        QCOMPARE(w.startup->font().pointSize(), 12);
    }
};

// These tests create widgets, so they need the full application object that this macro provides.
QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
