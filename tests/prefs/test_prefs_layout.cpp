// The preferences window's geometry: where frames and buttons go, the size it holds while corner
// resizing is off, proportional scaling while it is on, the tab pictures, and panels whose
// contents fit.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "base/numbers.h"
#include "placement/window_frame.h"
#include "prefs/control_kinds.h"
#include "prefs/tab_pictures.h"
#include "prefs_world.h"

using testing::PrefsWorld;

namespace {

// Opens the window shown (the offscreen platform has no frame: outer and inner sizes agree).
PreferencesDialog* openShown(PrefsWorld& world, const QStringList& lines = {})
{
    PreferencesDialog* w = world.open(lines);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

// Resizes the window's outer size as a user's drag of the corner would.
void dragTo(PreferencesDialog* w, int widthTwips, int heightTwips)
{
    const QSize frame = w->frameGeometry().size() - w->size();
    w->resize(int(std::lround(widthTwips / 15.0)) - frame.width(),
              int(std::lround(heightTwips / 15.0)) - frame.height());
    QCoreApplication::processEvents();
}

// Twips land on whole pixels: within half a pixel counts as equal.
bool near(int actual, int expected) { return qAbs(actual - expected) <= 7; }

QString textOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().remove(QLatin1Char('&'));
    return QString();
}

} // namespace

class TestPrefsLayout : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::failOnUnexpectedWarnings(); }

    void framesAndButtonsFromTheRightEdge()
    {
        PrefsWorld world;
        // No tab matches, so the layout stands as positionFramesAndButtons left it.
        PreferencesDialog* w = world.open({QStringLiteral("lastSelectedTab=none")});
        for (const TabControls& t : w->tabs) {
            QVERIFY(near(PreferencesDialog::controlTop(t.panel), 1150));
            QVERIFY(near(PreferencesDialog::controlLeft(t.panel), 240));
            QVERIFY(near(PreferencesDialog::controlWidth(t.panel), 8430));
            QVERIFY(near(PreferencesDialog::controlTop(t.button), -15));
            QVERIFY(near(PreferencesDialog::controlHeight(t.button), 1140));
            QCOMPARE(t.panel->isVisibleTo(w), t.panel == w->tabs[0].panel);
        }
        QVERIFY(near(PreferencesDialog::controlLeft(w->btnCancel), 7350));
        QVERIFY(near(PreferencesDialog::controlLeft(w->btnSave), 5980));
        QVERIFY(near(PreferencesDialog::controlLeft(w->btnHelp), 240));
        QVERIFY(near(PreferencesDialog::controlLeft(w->fraScrollbarCover), 7980));
        QCOMPARE(w->tabs[0].button->frameShape(), QFrame::Box);
        QCOMPARE(w->prefsStoredHeight, 0);
    }

    void panelsHaveTheirFixedHeights()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // As designed, or one pixel more where the default font's caption would reach the frame
        // inside the panel.
        const int heights[] = {3422, 4852, 3615, 1965, 7440, 6663, 6300, 8580};
        for (int i = 0; i < kPrefsTabCount; ++i)
            QVERIFY2(PreferencesDialog::controlHeight(w->tabs[i].panel) - heights[i] >= -7
                         && PreferencesDialog::controlHeight(w->tabs[i].panel) - heights[i] <= 15 + 7,
                     qPrintable(QStringLiteral("%1: %2")
                                    .arg(w->tabs[i].tab->panel)
                                    .arg(PreferencesDialog::controlHeight(w->tabs[i].panel))));
    }

    void shownWindowIsDesignWidthAndTabHeight()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=position")});
        QVERIFY(w);
        QCOMPARE(w->formWidth(), 9090);
        QVERIFY(near(w->formHeight(), w->prefsStoredHeight));
        // The buttons' bottom, 200 twips, and the frame around the inner area.
        const int frame = w->formHeight() - w->formScaleHeight();
        QVERIFY(near(w->prefsStoredHeight,
                     PreferencesDialog::controlTop(w->btnHelp) + PreferencesDialog::controlHeight(w->btnHelp) + 200
                         + frame));
    }

    void withoutCornerResizingADragSpringsBack_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("wider") << 9500 << 9000;
        QTest::newRow("narrower") << 8000 << 4000;
        QTest::newRow("one pixel narrower") << 9075 << 12000;
    }
    void withoutCornerResizingADragSpringsBack()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        PrefsWorld world;
        PreferencesDialog* w = openShown(world);
        QVERIFY(w);
        const int stored = w->prefsStoredHeight;
        QVERIFY(stored > 0);
        dragTo(w, width, height);
        QCOMPARE(w->formWidth(), 9090);
        QVERIFY(near(w->formHeight(), stored));
    }

    void withoutATabSwitchTheHeightIsFree()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=none")});
        QVERIFY(w);
        dragTo(w, 9500, 7500);
        QCOMPARE(w->formWidth(), 9090);
        QCOMPARE(w->formHeight(), 7500);
    }

    void maximisedIsLeftAlone()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world);
        QVERIFY(w);
        w->setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        const QSize maximised = w->size();
        QVERIFY(maximised.width() != 606);
        w->layOutForSize();
        QCOMPARE(w->size(), maximised);
    }

    void cornerResizingKeepsProportionsAndScalesEverything()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=about")});
        QVERIFY(w);
        w->chkEnableResizing->setChecked(true);
        QVERIFY(w->prefsResizingEnabled);
        QCOMPARE(w->chkEnableResizing->text(), QStringLiteral("Disable Corner Resizing"));
        QVERIFY(!w->txtPrefsFontCurrentSize->isHidden());
        QVERIFY(!w->lblCurrentFontsTab->isHidden());
        // Every panel takes the About panel's size.
        for (const TabControls& t : w->tabs)
            QCOMPARE(t.panel->size(), w->tabs[kPrefsTabCount - 1].panel->size());

        const QList<QWidget*> controls = prefsControls(w);
        QCOMPARE(controls.size(), w->prefsControlPositions.size());
        const float baseHeight = w->prefsBaseScaleHeight;

        dragTo(w, 9090, 22110);
        QCOMPARE(w->formHeight(), 22110);
        QCOMPARE(w->formWidth(), 18180);
        const double sx = w->formScaleWidth() / double(w->prefsBaseScaleWidth);
        const double sy = w->formScaleHeight() / double(baseHeight);
        QVERIFY(sy > 1.9);

        int combos = 0;
        int images = 0;
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* c = controls[i];
            const ControlPosition& p = w->prefsControlPositions[i];
            const ControlKind kind = controlKind(c);
            const QByteArray name = c->objectName().toUtf8();
            if (c == w->fraScrollbarCover)
                continue; // it lies over the scroll bar, wherever that is (cornerResizingScalesTheFixedSizeParts)
            QVERIFY2(qAbs(PreferencesDialog::controlLeft(c) - sx * p.Left) <= 15, name);
            QVERIFY2(qAbs(PreferencesDialog::controlTop(c) - sy * p.Top) <= 15, name);
            QVERIFY2(qAbs(PreferencesDialog::controlWidth(c) - sx * p.Width) <= 15, name);
            if (kind == ControlKind::Image) {
                QCOMPARE(c->width(), c->height());
                ++images;
            } else if (kind == ControlKind::ComboBox) {
                QCOMPARE(c->height(), c->sizeHint().height());
                ++combos;
            } else {
                QVERIFY2(qAbs(PreferencesDialog::controlHeight(c) - sy * p.Height) <= 15, name);
            }
            if (kind != ControlKind::Image && p.FontSize > 0)
                QVERIFY2(qAbs(c->font().pointSizeF() - sy * p.FontSize) < 0.01, name);
        }
        QCOMPARE(combos, 8);
        QCOMPARE(images, 16);
        QCOMPARE(w->txtPrefsFontCurrentSize->text(),
                 formatSingle(float(sy * w->txtPrefsFontCurrentSize->font().pointSizeF())));
        QCOMPARE(w->prefsIconSize, 1010);
        QCOMPARE(w->tabs[0].icon->pixmap().width(), 72 * 3); // the 1010 picture, drawn at up to 3 device pixels a pixel
    }

    // The parts a style draws at a fixed pixel size scale with the window as well, the cover
    // keeps hiding the scroll bar and no more, and a list never reaches into the row below.
    void cornerResizingScalesTheFixedSizeParts_data()
    {
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("twice the size") << 22110;
        QTest::newRow("one and a half") << 16500;
        QTest::newRow("smaller") << 8000;
    }
    void cornerResizingScalesTheFixedSizeParts()
    {
        QFETCH(int, heightTwips);
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=about")});
        QVERIFY(w);
        QStyleOptionButton box;
        QStyleOptionSlider slider;
        QStyleOptionComboBox list;
        auto measure = [&] {
            box.initFrom(w->chkEnableResizing);
            slider.initFrom(w->sliOpacity);
            slider.orientation = Qt::Horizontal;
            slider.minimum = 20;
            slider.maximum = 100;
            slider.sliderPosition = slider.sliderValue = 60;
            slider.tickPosition = QSlider::TicksBelow;
            slider.subControls = QStyle::SC_All;
            list.initFrom(w->cmbDebug);
            list.subControls = QStyle::SC_All;
            return QList<int>{
                w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, w->chkEnableResizing).width(),
                w->style()->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, w->sliOpacity).width(),
                w->style()->subControlRect(QStyle::CC_ComboBox, &list, QStyle::SC_ComboBoxArrow, w->cmbDebug).width(),
                w->txtAboutText->verticalScrollBar()->width()};
        };
        const QList<int> design = measure();
        w->chkEnableResizing->setChecked(true);
        dragTo(w, 9090, heightTwips);
        const double sy = w->formScaleHeight() / double(w->prefsBaseScaleHeight);
        const QList<int> scaled = measure();
        const char* parts[] = {"check mark", "slider handle", "list arrow", "scroll bar"};
        for (int i = 0; i < design.size(); ++i)
            QVERIFY2(qAbs(scaled[i] - design[i] * sy) <= 1.5,
                     qPrintable(QStringLiteral("%1: %2 at the design size, %3 at %4")
                                    .arg(QLatin1String(parts[i]))
                                    .arg(design[i])
                                    .arg(scaled[i])
                                    .arg(sy)));

        // The cover hides the whole scroll bar and reaches no further into the text than designed.
        QCoreApplication::processEvents();
        QScrollBar* bar = w->txtAboutText->verticalScrollBar();
        const QRect barRect(bar->mapTo(w->tabs[kPrefsTabCount - 1].panel, QPoint(0, 0)), bar->size());
        const QRect cover = w->fraScrollbarCover->geometry();
        QVERIFY2(cover.left() <= barRect.left() && cover.right() >= barRect.right() && cover.top() <= barRect.top()
                     && cover.bottom() >= barRect.bottom(),
                 "cover misses part of the bar");
        QVERIFY2(barRect.left() - cover.left() <= 3 * sy + 1, "cover hides the ends of the lines");

        // Each list stays above whatever stands below it in its frame.
        for (QComboBox* combo : w->findChildren<QComboBox*>()) {
            for (QObject* o : combo->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(o);
                if (!other || other == combo || other->y() < combo->y() + combo->height() / 2)
                    continue;
                const bool sideBySide = other->x() >= combo->geometry().right()
                    || other->geometry().right() <= combo->x();
                QVERIFY2(sideBySide || combo->geometry().bottom() < other->y(),
                         qPrintable(combo->objectName() + QStringLiteral(" covers ") + other->objectName()));
            }
        }
    }

    void repeatedResizingDoesNotDrift()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=about")});
        QVERIFY(w);
        w->chkEnableResizing->setChecked(true);
        dragTo(w, 9090, 15000);
        const QRect before = w->btnDonate->geometry();
        const qreal fontBefore = w->btnDonate->font().pointSizeF();
        for (int h : {13000, 17000, 12345, 20000, 15000})
            dragTo(w, 9090, h);
        QCOMPARE(w->btnDonate->geometry(), before);
        QCOMPARE(w->btnDonate->font().pointSizeF(), fontBefore);
    }

    void turningCornerResizingOffReloadsTheWindow()
    {
        PrefsWorld world;
        PreferencesDialog* w = openShown(world, {QStringLiteral("lastSelectedTab=about")});
        QVERIFY(w);
        w->chkEnableResizing->setChecked(true);
        dragTo(w, 9090, 16000);
        QVERIFY(w->prefsIconSize > 600);
        QPointer<PreferencesDialog> old(w);
        w->chkEnableResizing->setChecked(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        PreferencesDialog* fresh = PrefsWorld::window();
        QVERIFY(fresh->isVisible());
        QVERIFY(!fresh->prefsResizingEnabled);
        QVERIFY(!fresh->chkEnableResizing->isChecked());
        QCOMPARE(fresh->chkEnableResizing->text(), QStringLiteral("Enable Corner Resizing"));
        QCOMPARE(fresh->prefsIconSize, 600);
        QCOMPARE(fresh->formWidth(), 9090);
        QVERIFY(fresh->txtPrefsFontCurrentSize->isHidden());
    }

    void iconSizeFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("10499") << 10499 << 600;
        QTest::newRow("10500") << 10500 << 730;
        QTest::newRow("11999") << 11999 << 730;
        QTest::newRow("12000") << 12000 << 834;
        QTest::newRow("13500") << 13500 << 940;
        QTest::newRow("14999") << 14999 << 940;
        QTest::newRow("15000") << 15000 << 1010;
    }
    void iconSizeFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        QCOMPARE(iconSizeForWidth(width), size);
    }

    void tabPicturesComeFromTheShadesFiles()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->show();
        w->setIconImages(QStringLiteral("light"));
        const QImage light(testing::buildTreeProgramFolder()
                           + QStringLiteral("/resources/images/about-icon-light-600.jpg"));
        QVERIFY(!light.isNull());
        QCOMPARE(w->tabs[7].icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 light.convertToFormat(QImage::Format_RGB32));
        w->setIconImages(QStringLiteral("dark"));
        const QImage dark(testing::buildTreeProgramFolder()
                          + QStringLiteral("/resources/images/about-icon-dark-600-clicked.jpg"));
        QCOMPARE(w->tabs[7].iconClicked->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 dark.convertToFormat(QImage::Format_RGB32));
    }

    void missingTabPicturesLeaveWhatIsThere()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->show();
        w->setIconImages(QStringLiteral("dark"));
        const QImage before = w->tabs[1].icon->pixmap().toImage();
        QVERIFY(!before.isNull());
        QTemporaryDir empty;
        world.env.folders->program = empty.path();
        w->setIconImages(QStringLiteral("light"));
        QCOMPARE(w->tabs[1].icon->pixmap().toImage(), before);
        QVERIFY(world.env.dialogs->messages.isEmpty());
    }

    // A screen smaller than the window (960 by 540 usable, a 1920 by 1080 screen at 200 %):
    // every tab at the smallest and largest font the selector offers keeps within it, and what
    // does not fit scrolls into sight, by the bar, the wheel and the keyboard focus.
    void smallScreenScrollsTheWindow_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("tab");
        int count = 0;
        const PrefsTab* tabs = prefsTabs(&count);
        for (int i = 0; i < count; ++i)
            for (int points : {8, 12})
                QTest::addRow("%d pt, %s", points, tabs[i].panel) << points << i;
    }
    void smallScreenScrollsTheWindow()
    {
        QFETCH(int, points);
        QFETCH(int, tab);
        PrefsWorld world;
        world.env.screen->available = QRect(0, 40, 960, 500); // a panel takes the top 40
        PreferencesDialog* w = world.open(
            {QStringLiteral("prefsFont=DejaVu Sans"), QStringLiteral("prefsFontSize=") + QString::number(points)});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const TabControls& t = w->tabs[tab];
        w->showTab(t.tab->page, t.icon, t.iconClicked, t.panel, t.button);
        QCoreApplication::processEvents();

        const int outer = outerGeometry(w).height();
        QVERIFY2(outer <= 500, qPrintable(QString::number(outer)));
        auto* bar = w->findChild<QScrollBar*>(QStringLiteral("screenFitBar"));
        if (!bar || !bar->isVisibleTo(w)) {
            // It fits: as on a large screen, no bar, everything inside.
            QVERIFY(t.tab->page != PrefsPage::About); // the tallest tab must scroll here
            for (QWidget* c : std::initializer_list<QWidget*>{w->btnSave, w->btnCancel, w->btnHelp, t.panel})
                QVERIFY2(c->geometry().bottom() < w->height(), qPrintable(c->objectName()));
            return;
        }
        QCOMPARE(outer, 500);
        QCOMPARE(bar->geometry().right(), w->width() - 1);
        QVERIFY2(bar->geometry().left() > t.panel->geometry().right(), "the bar covers the panel");
        QVERIFY(bar->maximum() > 0);

        // The wheel over the window scrolls down; at the end Save, Close and the panel's foot show.
        for (int i = 0; i < 40; ++i) {
            QWheelEvent wheel(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w, &wheel);
        }
        QCOMPARE(bar->value(), bar->maximum());
        for (QWidget* c : std::initializer_list<QWidget*>{w->btnSave, w->btnCancel, w->btnHelp, t.panel})
            QVERIFY2(c->geometry().bottom() < w->height() && c->geometry().top() >= -c->height(),
                     qPrintable(c->objectName()));
        QCOMPARE(bar->geometry().top(), 0); // the bar stays where it was, at the edge

        // Back up with the bar; the keyboard focus on Save brings it into sight again.
        bar->setValue(0);
        QVERIFY(near(PreferencesDialog::controlTop(w->tabs[0].button), -15));
        w->activateWindow();
        w->btnSave->setEnabled(true);
        w->btnSave->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(w->btnSave->geometry().top() >= 0 && w->btnSave->geometry().bottom() < w->height());

        // Another tab starts at its top, its tab row in place.
        const TabControls& first = w->tabs[0];
        w->showTab(first.tab->page, first.icon, first.iconClicked, first.panel, first.button);
        QVERIFY(near(PreferencesDialog::controlTop(first.button), -15));
        QVERIFY(near(PreferencesDialog::controlTop(first.panel), 1150));
    }

    // Every tab as a user sees it with the stored font, at the sizes the font selector offers up
    // to 12 points, and after choosing a font with the selector: texts fit their controls whole,
    // controls fit their frames, and no two controls that show together cover each other.
    void panelsAreTidy_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("chosen"); // with the font selector, the window already open
        QTest::addColumn<int>("tab");
        int count = 0;
        const PrefsTab* tabs = prefsTabs(&count);
        for (int i = 0; i < count; ++i) {
            for (int points : {8, 10, 12})
                QTest::addRow("stored default font %d pt, %s", points, tabs[i].panel) << "" << points << false << i;
            for (int points : {8, 9, 10, 11, 12})
                QTest::addRow("a wide sans %d pt, %s", points, tabs[i].panel) << "DejaVu Sans" << points << false << i;
            QTest::addRow("a wide sans 12 pt chosen, %s", tabs[i].panel) << "DejaVu Sans" << 12 << true << i;
            // Room between lines: labels that take focus measure it once the style has polished them.
            for (int points : {10, 12})
                QTest::addRow("a serif with leading %d pt, %s", points, tabs[i].panel)
                    << "C059" << points << false << i;
            // Every letter as wide as the widest: the longest captions of all.
            for (int points : {10, 12})
                QTest::addRow("a monospace %d pt, %s", points, tabs[i].panel)
                    << "DejaVu Sans Mono" << points << false << i;
        }
    }
    void panelsAreTidy()
    {
        QFETCH(QString, font);
        QFETCH(int, points);
        QFETCH(bool, chosen);
        QFETCH(int, tab);
        PrefsWorld world;
        QStringList lines{QStringLiteral("prefsFontSize=") + QString::number(chosen ? 8 : points)};
        if (!font.isEmpty())
            lines << QStringLiteral("prefsFont=") + font;
        PreferencesDialog* w = world.open(lines);
        w->show();
        const TabControls& t = w->tabs[tab];
        w->showTab(t.tab->page, t.icon, t.iconClicked, t.panel, t.button);
        if (chosen) {
            FontChoice answer;
            answer.accepted = true;
            answer.font = QFont(font);
            answer.font.setPointSize(points);
            world.env.dialogs->fonts.append(answer);
            w->btnPrefsFont->click();
            QCOMPARE(w->txtPrefsFontSize->text(), QString::number(points));
            QVERIFY(!t.panel->isHidden()); // the same tab, at its new height
        }
        w->txtPrefsFontCurrentSize->show(); // shown while corner resizing is on: it must fit as well
        w->lblCurrentFontsTab->show();

        QList<QWidget*> shown;
        for (QWidget* c : prefsControls(w))
            if (c->isVisibleTo(w) && !c->objectName().endsWith(QLatin1String("Clicked")))
                shown << c;
        QVERIFY(shown.contains(t.panel));
        for (QWidget* c : shown) {
            QWidget* parent = c->parentWidget();
            const QByteArray name = c->objectName().toUtf8() + " " + c->property("index").toByteArray();
            if (parent != w)
                QVERIFY2(parent->rect().contains(c->geometry()), name);
            else
                QVERIFY2(c->geometry().right() < w->width(), name);
            const QFontMetrics fm(c->font());
            if (const auto* list = qobject_cast<const QComboBox*>(c)) {
                QVERIFY2(list->sizeHint().width() <= list->width() && fm.height() + 4 <= list->height(), name);
                continue;
            }
            if (qobject_cast<const QLineEdit*>(c)) {
                QVERIFY2(fm.height() + 2 <= c->height(), name);
                continue;
            }
            const QString text = textOf(c);
            if (text.isEmpty())
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(c)) {
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
                else
                    QVERIFY2(fm.horizontalAdvance(text) <= label->width() && fm.height() <= label->height(), name);
            } else if (const auto* box = qobject_cast<const QCheckBox*>(c)) {
                QVERIFY2(box->sizeHint().width() <= box->width() && fm.height() <= box->height(), name);
            } else {
                QVERIFY2(fm.horizontalAdvance(text) + 8 <= c->width() && fm.height() <= c->height(), name);
            }
        }
        // Two exceptions by design: the scroll-bar cover lies over the about text, and the minor
        // version number between the dots of lblDotDot.
        for (QWidget* c : shown)
            for (QWidget* other : shown) {
                if (c == other || c->parentWidget() != other->parentWidget())
                    continue;
                if (c == w->fraScrollbarCover || other == w->fraScrollbarCover)
                    continue;
                if (QSet<QWidget*>{c, other} == QSet<QWidget*>{w->lblDotDot, w->lblMinorVersion})
                    continue;
                QVERIFY2(!c->geometry().intersects(other->geometry()),
                         qPrintable(c->objectName() + QStringLiteral(" / ") + other->objectName()));
            }
        // The window holds the panel and the row of buttons under it; where the screen is too low
        // for them (a large serif on the Position tab), they come into sight at the foot of its
        // scroll range.
        if (auto* bar = w->findChild<QScrollBar*>(QStringLiteral("screenFitBar")); bar && bar->isVisibleTo(w))
            bar->setValue(bar->maximum());
        QVERIFY(w->height() >= w->btnHelp->geometry().bottom() && w->height() >= w->lblAsterix->geometry().bottom());
        QVERIFY(w->width() > t.panel->geometry().right());
    }
};

QTEST_MAIN(TestPrefsLayout)
#include "test_prefs_layout.moc"
