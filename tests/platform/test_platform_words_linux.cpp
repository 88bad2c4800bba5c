// The texts written for Windows, as a Linux desktop shows them: every caption, tooltip, balloon
// and message that names a Windows feature says what is true here; other texts stay as written.
#include "platform/platform_words.h"

#include <QtTest>

// Qt Test runs linuxWords_data() first and then linuxWords() once for each row of its table. Each
// row sends the Windows wording through platform::inPlatformWords() and compares the whole result,
// so a text that is changed only in part, or changed where it should not be, fails its own row.
class TestPlatformWordsLinux : public QObject {
    Q_OBJECT
private slots:
    void linuxWords_data();
    void linuxWords();
};

void TestPlatformWordsLinux::linuxWords_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    // Pairs of input and expected output. The row holding %1 is compared before anything is filled
    // in, so the placeholder has to come through the rewording intact. The last rows expect output
    // equal to input, the empty text included.
    const struct {
        const char* written;
        const char* shown;
    } rows[] = {
        {"Run this widget at Windows Startup *", "Run this widget at Login *"},
        {"Check this box to enable the automatic start of the program when Windows is started.",
         "Check this box to enable the automatic start of the program when you log in."},
        {"Reveal Widget in Windows Explorer", "Reveal Widget in the File Manager"},
        {"Enter a Windows command for the gauge to operate when double-clicked.",
         "Enter a command for the gauge to operate when double-clicked."},
        {"This tab allows you to determine the X and Y positioning of your widget in landscape and portrait screen "
         "modes. Best left well alone unless you use Windows on a tablet.",
         "This tab allows you to determine the X and Y positioning of your widget in landscape and portrait screen "
         "modes. Best left well alone unless you use a tablet."},
        {"Windows XP, Vista, 7, 8, 10  && 11 + ReactOS", "Linux and other X11 desktops"},
        {"The autostart entry could not be written (%1), so the widget will not follow the \"Run this widget at "
         "Windows Startup\" choice.",
         "The autostart entry could not be written (%1), so the widget will not follow the \"Run this widget at "
         "Login\" choice."},
        // Texts about windows in general, not the system, stay.
        {"Keep below all other windows", "Keep below all other windows"},
        {"Show Widget in Taskbar", "Show Widget in Taskbar"},
        {"", ""},
    };
    // The Windows wording also serves as the row's name, so a failure report shows which text went
    // wrong.
    for (const auto& row : rows)
        QTest::newRow(row.written) << QString::fromUtf8(row.written) << QString::fromUtf8(row.shown);
}

void TestPlatformWordsLinux::linuxWords()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QCOMPARE(platform::inPlatformWords(written), shown);
}

// No application object is created, so the rewording has to work without one.
QTEST_APPLESS_MAIN(TestPlatformWordsLinux)
#include "test_platform_words_linux.moc"
