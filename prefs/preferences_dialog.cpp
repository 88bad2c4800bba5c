// The preferences window: construction, the opening sequence, switching tabs, the about text,
// and closing.
#include "prefs/preferences_dialog.h"

#include "base/coarse_timer.h"
#include "base/error_report.h"
#include "placement/placement.h"
#include "placement/window_frame.h"
#include "platform/platform.h"
#include "prefs/help_balloons.h"
#include "prefs/prefs_accessible.h"
#include "prefs/prefs_menu.h"
#include "prefs/prefs_style.h"
#include "prefs/prefs_tab_bar.h"
#include "prefs/screen_fit.h"
#include "prefs/tab_pictures.h"
#include "prefs/themes.h"
#include "prefs/tooltips.h"
#include "settings/settings.h"
#include "version.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// The design size of the window's inner area, twips.
constexpr int kDesignScaleWidth = 8970;
constexpr int kDesignScaleHeight = 10650;
// The window's font as designed; a stored font replaces it when the window opens.
constexpr int kDesignFontPoints = 8;

int tabIndexOf(PrefsPage page)
{
    int count = 0;
    const PrefsTab* t = prefsTabs(&count);
    for (int i = 0; i < count; ++i)
        if (t[i].page == page)
            return i;
    return -1;
}

} // namespace

namespace {

// While the window keeps its size, a maximise button would only make it jump.
Qt::WindowFlags prefsWindowFlags(bool maximise)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

PreferencesDialog::PreferencesDialog() : QWidget(nullptr, prefsWindowFlags(false))
{
    // Before any control exists, so that assistive technology never sees them otherwise.
    installPrefsAccessibility();
    setObjectName(QStringLiteral("planetPrefs"));
    setWindowTitle(QStringLiteral("Kelvo Preferences"));
    QFont designFont = font();
    designFont.setPointSize(kDesignFontPoints);
    setFont(designFont);

    buildControls();
    bindControls();
    buildKeyboardAccess();
    connectHandlers();
    prefsStyle = applyPrefsStyle(this);
    setControlGeometry(this, 0, 0, kDesignScaleWidth, kDesignScaleHeight);

    positionTimer = makeCoarseTimer(10000, this);
    connect(positionTimer, &QTimer::timeout, this, [this] { writePrefsPosition(this); });

    // Made with the window: the theme code marks its items from the first shade on.
    prefsMnuPopmenu(this);
    installPrefsHelpBalloons(this);
    screenFit_ = new ScreenFit(this);
}

void PreferencesDialog::offerMaximise(bool offered)
{
    const Qt::WindowFlags flags = prefsWindowFlags(offered);
    if (flags == windowFlags())
        return;
    // Told to the window manager as the window is: setting the widget's flags would hide the
    // window and move it again, as if its place included the frame.
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
}

PreferencesDialog::~PreferencesDialog()
{
    // The tab bar watches the captions and asks this window which tab shows; it goes first, while
    // the window is still whole.
    delete tabBar;
    tabBar = nullptr;
}

void PreferencesDialog::runOpeningSequence()
{
    prefsResizingEnabled = false; // 1
    prefsStoredHeight = 0;
    prefsIconSize = 600;
    widgetSettings().formXPos.clear(); // 2
    widgetSettings().formYPos.clear();
    prefsLoaded = true;         // 3
    btnSave->setEnabled(false); // 4
    readPrefsPosition(this);    // 5
    setPanelHeights();          // 6
    setPrefsTooltips(this);     // 7
    populatePrefsComboBoxes();  // 8
    adjustPrefsControls();      // 9
    adjustPrefsTheme(this);     // 10
    positionFramesAndButtons(); // 11
    showVersionNumbers();       // they take their room with the other captions
    fitCaptions();
    showLastTab();          // 12
    loadPrefsAboutText();   // 13
    positionTimer->start(); // 14
    // The size rules hold from now on, not from the first showing (a hidden window hears of its
    // resizing only then): the window is placed, and centred, at its final size.
    layOutForSize();
}

bool PreferencesDialog::isShownNormally() const
{
    if (!prefsLoaded)
        return false;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    return isVisible();
}

void PreferencesDialog::showLastTab()
{
    // A name of no tab leaves the first tab showing and the stored text as it is.
    const std::optional<PrefsPage> page = widgetSettings().lastTab();
    if (!page)
        return;
    const TabControls& t = tabs[tabIndexOf(*page)];
    showTab(*page, t.icon, t.iconClicked, t.panel, t.button);
}

void PreferencesDialog::showTab(PrefsPage page, QLabel* icon, QLabel* iconClicked, QGroupBox* panel, QFrame* button)
{
    screenFit_->scrollToTop();
    iconClicked->hide();
    icon->show();
    btnSave->hide();
    btnCancel->hide();
    btnHelp->hide();
    clearBorderStyle();

    widgetSettings().setLastTab(page);
    writeSetting("lastSelectedTab");

    panel->show();
    button->setFrameShape(QFrame::Box);

    const int top = controlTop(panel) + controlHeight(panel) + 150;
    for (QWidget* w : std::initializer_list<QWidget*>{btnSave, btnCancel, btnHelp, lblAsterix, chkEnableResizing})
        setControlGeometry(w, controlLeft(w), top, controlWidth(w), controlHeight(w));
    btnSave->show();
    btnCancel->show();
    btnHelp->show();

    if (!prefsResizingEnabled)
        applyStoredHeight();

    const bool about = page == PrefsPage::About;
    lblAsterix->setVisible(!about);
    chkEnableResizing->setVisible(about);
    tabBar->currentChanged();
}

void PreferencesDialog::applyStoredHeight()
{
    const int border = int(std::lround((formWidth() - formScaleWidth()) / 2.0));
    const int caption = formHeight() - formScaleHeight() - border;
    // The row of buttons ends with the Help button, or lower where a note beside it needs two lines.
    int rowBottom = 0;
    for (const QWidget* w : std::initializer_list<const QWidget*>{btnHelp, lblAsterix, chkEnableResizing})
        rowBottom = std::max(rowBottom, controlTop(w) + controlHeight(w));
    prefsStoredHeight = int(std::lround(double(rowBottom) + caption + border + 200));
    setFormHeight(prefsStoredHeight);
}

void PreferencesDialog::showVersionNumbers()
{
    lblMajorVersion->setText(QString::number(KELVO_VERSION_MAJOR));
    lblMinorVersion->setText(QString::number(KELVO_VERSION_MINOR));
    lblRevisionNum->setText(QString::number(KELVO_VERSION_PATCH));
}

void PreferencesDialog::loadPrefsAboutText()
{
    showVersionNumbers();
    // Read now (a file that cannot be read is reported now), laid out when it can be seen.
    QString text = QStringLiteral("The story of Kelvo appears here when its about file is in the program's "
                                  "resources folder.");
    readTextForTB(platform::folders().programFolder() + QStringLiteral("/resources/txt/about.txt"), &text);
    whenShown([this, text] {
        placeVersionNumbers();
        txtAboutText->setPlainText(text);
    });
}

void PreferencesDialog::whenShown(std::function<void()> work)
{
    if (shownOnce_)
        work();
    else
        untilShown_.push_back(std::move(work));
}

void PreferencesDialog::runShownWork()
{
    if (shownOnce_)
        return;
    shownOnce_ = true;
    for (auto it = pendingPictures_.cbegin(); it != pendingPictures_.cend(); ++it)
        it.key()->setPixmap(cachedPrefsPicture(it.value()));
    pendingPictures_.clear();
    const std::vector<std::function<void()>> work = std::move(untilShown_);
    untilShown_.clear();
    for (const auto& w : work)
        w();
}

void PreferencesDialog::placeVersionNumbers()
{
    // major . minor . revision from the column where the other values start, the minor number
    // between the two dots of lblDotDot, all in the labels' own font.
    const QFontMetrics fm(lblDotDot->font());
    const QString dots = lblDotDot->text();
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const int column = lblMajorVersion->x();
    auto fit = [&fm](QLabel* label, int left) {
        label->setGeometry(left, label->y(), fm.horizontalAdvance(label->text()) + 2, label->height());
    };
    fit(lblMajorVersion, column);
    const int firstDot = lblMajorVersion->geometry().right() + gap;
    fit(lblDotDot, firstDot);
    const int secondDot = firstDot + fm.horizontalAdvance(dots.left(dots.size() - 1));
    const int minorCentre = (firstDot + fm.horizontalAdvance(QLatin1Char('.')) + secondDot) / 2;
    fit(lblMinorVersion, minorCentre - fm.horizontalAdvance(lblMinorVersion->text()) / 2 - 1);
    fit(lblRevisionNum, firstDot + fm.horizontalAdvance(dots) + gap);
}

void PreferencesDialog::cancel()
{
    btnSave->setEnabled(false);
    stopThemeTimer(this);
    unload();
}

void PreferencesDialog::closeDown()
{
    prefsLoaded = false;
    writePrefsPosition(this);
    HelpBalloon::of(this).close();
}

void PreferencesDialog::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    closeDown();
    positionTimer->stop();
    hide();
    // Destroyed once the event that closed it is over.
    deleteLater();
}

void PreferencesDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    runShownWork();
    QWidget::showEvent(event);
    shownAt_ = geometry().topLeft();
    noteFrameChange();
}

void PreferencesDialog::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    noteFrameChange();
}

void PreferencesDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!inResize_)
        layOutForSize();
}

void PreferencesDialog::noteFrameChange()
{
    // The rules on the outer size run again when the frame changes: where the window manager
    // cannot say beforehand what it will draw, the frame is known once it has drawn it.
    const QMargins frame = frameMargins(this);
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (extra == frameExtra_)
        return;
    const bool firstFraming = isVisible() && frameExtra_.isNull() && !extra.isNull();
    frameExtra_ = extra;
    if (!prefsResizingEnabled && prefsStoredHeight != 0)
        applyStoredHeight();
    layOutForSize();
    // While the window manager frames the window, Qt can briefly report a wrong position (the
    // corner of the screen), and the resize above asks for the window there. The place chosen
    // before showing is asked for again with the new size.
    if (firstFraming && geometry().topLeft() != shownAt_)
        setGeometry(QRect(shownAt_, size()));
}

bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The tab pictures: pressing shows the pressed picture, releasing switches to the tab.
    for (int i = 0; i < kPrefsTabCount; ++i) {
        const TabControls& t = tabs[i];
        if (watched == t.icon && event->type() == QEvent::MouseButtonPress) {
            t.icon->hide();
            t.iconClicked->show();
            t.iconClicked->grabMouse();
            return true;
        }
        if (watched == t.iconClicked && event->type() == QEvent::MouseButtonRelease) {
            t.iconClicked->releaseMouse();
            selectTab(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
