/*
 * Builds a fixed tree of plain Qt widgets, with none of the application's own behaviour attached,
 * for code that walks a window and treats controls by name and kind. The constructor makes the
 * panels with their inner frames first and then finds those frames by name to fill them, so that
 * order has to stay. Tests reach controls through the public pointers or, by object name, through
 * control(). Parents own their children, so the pointers are valid only while the fixture lives.
 * The window starts hidden; tests that need it on screen or under the pointer call one of the two
 * show methods.
 */
#pragma once
// A small stand-in for the preferences window: a few controls of every kind, named as the real
// window names them, inside panels and inner frames.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <QtTest>

namespace testing {

class PrefsFixture : public QWidget {
public:
    PrefsFixture()
    {
        setObjectName(QStringLiteral("planetPrefs"));
        resize(600, 500);
        auto* tabButton = frame(this, "fraWindowButton", 0, 0, 80, 60);
        label(tabButton, "lblWindow", "Window", 0, 40);
        image(tabButton, "imgWindow");
        image(tabButton, "imgWindowClicked");

        int left = 0;
        // Each panel is 80 wide and the next starts 82 further on, so the seven begin at 0, 82 and
        // so on up to 492, and the last ends at 572, inside the window's 600.
        for (const char* panel :
             {"fraGeneral", "fraConfig", "fraPosition", "fraDevelopment", "fraFonts", "fraSounds", "fraWindow"}) {
            auto* box = new QGroupBox(QString::fromLatin1(panel), this);
            box->setObjectName(QLatin1String(panel));
            box->setGeometry(left, 70, 80, 120);
            // The frame is named after its panel, as in "fraFontsInner"; the lookups further down
            // depend on this suffix.
            frame(box, (QByteArray(panel) + "Inner").constData(), 10, 20, 60, 60);
            left += 82;
        }
        // Made outside the loop because it is larger and holds its text directly, without an inner
        // frame.
        auto* about = new QGroupBox(QStringLiteral("About"), this);
        about->setObjectName(QStringLiteral("fraAbout"));
        about->setGeometry(0, 200, 400, 200);
        // Forty lines are far more than a box 150 pixels high can show, so there is something to
        // scroll.
        aboutText = new QPlainTextEdit(QStringLiteral("About this widget\n").repeated(40), about);
        aboutText->setObjectName(QStringLiteral("txtAboutText"));
        aboutText->setGeometry(10, 20, 300, 150);
        // The text box spans x 10 to 310, so this frame lies over its last 20 pixels, where the
        // vertical scroll bar appears. It is created after the text box and therefore stacks above
        // it.
        cover = frame(about, "fraScrollbarCover", 290, 20, 20, 150);

        QWidget* general = findChild<QWidget*>(QStringLiteral("fraGeneralInner"));
        startup = new QCheckBox(QStringLiteral("Run at start"), general);
        startup->setObjectName(QStringLiteral("chkGenStartup"));
        option = new QRadioButton(QStringLiteral("Option"), general);
        option->setObjectName(QStringLiteral("optSample"));

        QWidget* position = findChild<QWidget*>(QStringLiteral("fraPositionInner"));
        // Two labels share the name lblPosition and differ in their "index" property, 6 and 0. A
        // search by name alone returns just one of them, so tests should use the two pointers.
        positionNote = label(position, "lblPosition", "Tablets only.", 0, 0);
        positionNote->setProperty("index", 6);
        positionRow = label(position, "lblPosition", "Aspect :", 0, 20);
        positionRow->setProperty("index", 0);
        hidden = new QComboBox(position);
        hidden->setObjectName(QStringLiteral("cmbAspectHidden"));
        hidden->addItems({QStringLiteral("none"), QStringLiteral("portrait")});

        QWidget* development = findChild<QWidget*>(QStringLiteral("fraDevelopmentInner"));
        editorFrame = frame(development, "fraDefaultEditor", 0, 0, 60, 40);
        // Sits inside the editor frame, one level deeper than the other controls of the inner
        // frames, so a walk that stops at direct children misses it.
        gitHub = label(editorFrame, "lblGitHub", "Source", 0, 0);

        QWidget* fonts = findChild<QWidget*>(QStringLiteral("fraFontsInner"));
        prefsFont = lineEdit(fonts, "txtPrefsFont");
        prefsFontSize = lineEdit(fonts, "txtPrefsFontSize");
        currentSize = lineEdit(fonts, "txtPrefsFontCurrentSize");
        fontButton = button(fonts, "btnPrefsFont", "Font");

        QWidget* window = findChild<QWidget*>(QStringLiteral("fraWindowInner"));
        opacity = slider(window, "sliOpacity");
        QWidget* config = findChild<QWidget*>(QStringLiteral("fraConfigInner"));
        gaugeSize = slider(config, "sliGaugeSize");

        // Save, Close and the resize box belong to the window itself, not to a panel. The
        // ampersand marks the shortcut letter and remains part of text().
        save = button(this, "btnSave", "&Save");
        save->setGeometry(300, 420, 80, 30);
        cancel = button(this, "btnCancel", "&Close");
        cancel->setGeometry(400, 420, 80, 30);
        resizing = new QCheckBox(QStringLiteral("Enable Corner Resize"), this);
        resizing->setObjectName(QStringLiteral("chkEnableResizing"));
        resizing->setGeometry(10, 420, 150, 30);
    }

    QPlainTextEdit* aboutText;
    QFrame* cover;
    QCheckBox* startup;
    QRadioButton* option;
    QLabel* positionNote;
    QLabel* positionRow;
    QComboBox* hidden;
    QFrame* editorFrame;
    QLabel* gitHub;
    QLineEdit* prefsFont;
    QLineEdit* prefsFontSize;
    QLineEdit* currentSize;
    QPushButton* fontButton;
    QSlider* opacity;
    QSlider* gaugeSize;
    QPushButton* save;
    QPushButton* cancel;
    QCheckBox* resizing;

    // Shows the window; false when it never got onto the screen.
    bool showOnScreen()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    // Shows the window with the pointer resting on a control.
    bool showWithPointerOn(QWidget* target, const QPoint& at)
    {
        if (!showOnScreen())
            return false;
        // The position is in the target's own coordinates. Moving the pointer is not enough:
        // underMouse() turns true once Qt has delivered the enter event, so the next line waits
        // for that and gives false if it never comes.
        QTest::mouseMove(target, at);
        return QTest::qWaitFor([target] { return target->underMouse(); });
    }

    // Gives null when no child has that name or when the one found is not a T; the default type
    // accepts any widget.
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return findChild<T*>(QLatin1String(name));
    }

private:
    static QFrame* frame(QWidget* parent, const char* name, int x, int y, int w, int h)
    {
        auto* f = new QFrame(parent);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(x, y, w, h);
        return f;
    }
    static QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y)
    {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setObjectName(QLatin1String(name));
        l->move(x, y);
        return l;
    }
    // A label without text. The font tests expect a font change to pass these by, while the labels
    // made by label() take it.
    static QLabel* image(QWidget* parent, const char* name)
    {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setScaledContents(true);
        return l;
    }
    // Read-only stops typing but not setText(), so code under test can still fill the box.
    static QLineEdit* lineEdit(QWidget* parent, const char* name)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    }
    static QPushButton* button(QWidget* parent, const char* name, const char* caption)
    {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QLatin1String(name));
        return b;
    }
    static QSlider* slider(QWidget* parent, const char* name)
    {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setObjectName(QLatin1String(name));
        return s;
    }
};

} // namespace testing
