// Where the tab buttons, panels and buttons go, how the window holds its size, corner resizing
// that scales every control and font with the window, and the tab pictures for the window's size.
#include "prefs/preferences_dialog.h"

#include "base/numbers.h"
#include "placement/placement.h"
#include "placement/window_frame.h"
#include "platform/platform.h"
#include "prefs/control_kinds.h"
#include "prefs/prefs_style.h"
#include "prefs/screen_fit.h"
#include "prefs/tab_pictures.h"
#include "settings/settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int kMargin = 240;
constexpr int kDesignWidth = 9090;
constexpr int kDesignHeight = 11055;
// A width from 9085 up to the design width is left alone.
constexpr int kWidthTolerance = 9085;
// The right edge of the last tab button as designed.
constexpr int kDesignTabsRight = 8670;

int twipsX(double pixels) { return int(std::lround(pixelsToTwipsX(pixels))); }
int twipsY(double pixels) { return int(std::lround(pixelsToTwipsY(pixels))); }
int pixelsX(double twips) { return int(std::lround(twipsToPixelsX(twips))); }
int pixelsY(double twips) { return int(std::lround(twipsToPixelsY(twips))); }

bool scaledKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::CommandButton:
    case ControlKind::ListBox:
    case ControlKind::TextBox:
    case ControlKind::Label:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
    case ControlKind::Slider: return true;
    default: return false;
    }
}

} // namespace

int PreferencesDialog::controlLeft(const QWidget* w) { return twipsX(w->x()); }
int PreferencesDialog::controlTop(const QWidget* w) { return twipsY(w->y()); }
int PreferencesDialog::controlWidth(const QWidget* w) { return twipsX(w->width()); }
int PreferencesDialog::controlHeight(const QWidget* w) { return twipsY(w->height()); }

void PreferencesDialog::setControlGeometry(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(pixelsX(left), pixelsY(top), std::max(0, pixelsX(width)), std::max(0, pixelsY(height)));
}

// The window's Width and Height include its frame.
int PreferencesDialog::formWidth() const { return twipsX(width() + horizontalFrame()); }
int PreferencesDialog::formHeight() const { return twipsY(height() + verticalFrame()); }
int PreferencesDialog::formScaleWidth() const { return twipsX(width()); }
int PreferencesDialog::formScaleHeight() const { return twipsY(height()); }

int PreferencesDialog::horizontalFrame() const
{
    const QMargins frame = frameMargins(this);
    return frame.left() + frame.right();
}

int PreferencesDialog::verticalFrame() const
{
    const QMargins frame = frameMargins(this);
    return frame.top() + frame.bottom();
}

void PreferencesDialog::setFormWidth(int twips) { resize(std::max(1, pixelsX(twips) - horizontalFrame()), height()); }

// No taller than the screen allows; contents that need more scroll.
void PreferencesDialog::setFormHeight(int twips)
{
    resize(width(), screenFit_->fit(std::max(1, pixelsY(twips) - verticalFrame()), verticalFrame()));
}

void PreferencesDialog::positionFramesAndButtons()
{
    const QFrame* aboutButton = tabs[kPrefsTabCount - 1].button;
    const int right = controlLeft(aboutButton) + controlWidth(aboutButton);
    setControlGeometry(fraScrollbarCover, right - 690, controlTop(fraScrollbarCover), controlWidth(fraScrollbarCover),
                       controlHeight(fraScrollbarCover));
    setFormWidth(right + 315);
    for (const TabControls& t : tabs) {
        setControlGeometry(t.button, controlLeft(t.button), -15, controlWidth(t.button), controlHeight(t.button));
        setControlGeometry(t.panel, kMargin, 1150, right - kMargin, controlHeight(t.panel));
        t.panel->setVisible(t.panel == tabs[0].panel);
    }
    tabs[0].button->setFrameShape(QFrame::Box);

    const QGroupBox* window = findChild<QGroupBox*>(QStringLiteral("fraWindow"));
    const int cancelLeft = controlLeft(window) + controlWidth(window) - controlWidth(btnCancel);
    setControlGeometry(btnCancel, cancelLeft, controlTop(btnCancel), controlWidth(btnCancel), controlHeight(btnCancel));
    setControlGeometry(btnSave, cancelLeft - controlWidth(btnSave) - 50, controlTop(btnSave), controlWidth(btnSave),
                       controlHeight(btnSave));
    setControlGeometry(btnHelp, kMargin, controlTop(btnHelp), controlWidth(btnHelp), controlHeight(btnHelp));
}

void PreferencesDialog::setPanelHeights()
{
    // A panel's height as designed, or as fitting its captions made it.
    auto heightOf = [this](int i) {
        return prefsPanelHeights[i] > 0 ? prefsPanelHeights[i] : tabs[i].tab->fixedHeight;
    };
    if (!prefsResizingEnabled) {
        for (int i = 0; i < kPrefsTabCount; ++i)
            setControlGeometry(tabs[i].panel, controlLeft(tabs[i].panel), controlTop(tabs[i].panel),
                               controlWidth(tabs[i].panel), heightOf(i));
        return;
    }
    // The tallest panel's size for all (the About panel's, as designed), so the window keeps one
    // height whichever tab is shown.
    int tallest = 0;
    for (int i = 0; i < kPrefsTabCount; ++i)
        tallest = std::max(tallest, heightOf(i));
    const QGroupBox* about = tabs[kPrefsTabCount - 1].panel;
    for (const TabControls& t : tabs)
        setControlGeometry(t.panel, controlLeft(t.panel), controlTop(t.panel), controlWidth(about), tallest);
    recordControlPositions();
}

void PreferencesDialog::clearBorderStyle()
{
    for (const TabControls& t : tabs) {
        t.panel->hide();
        t.button->setFrameShape(QFrame::NoFrame);
    }
}

void PreferencesDialog::layOutForSize()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    if (inResize_)
        return;
    inResize_ = true;
    const double ratio = double(kDesignHeight) / double(kDesignWidth);
    if (prefsResizingEnabled) {
        // The height leads; the width keeps the design proportions.
        setFormWidth(int(std::lround(formHeight() / ratio)));
        scaleControls();
        loadHigherResImages();
    } else if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Tab buttons widened for a large font widen the window by as much.
        const QFrame* aboutButton = tabs[kPrefsTabCount - 1].button;
        const int wider = std::max(0, controlLeft(aboutButton) + controlWidth(aboutButton) - kDesignTabsRight);
        if (formWidth() > kDesignWidth + wider)
            setFormWidth(kDesignWidth + wider);
        if (formWidth() < kWidthTolerance + wider)
            setFormWidth(kDesignWidth + wider);
        if (prefsStoredHeight != 0)
            setFormHeight(prefsStoredHeight);
    }
    inResize_ = false;
}

void PreferencesDialog::resizingToggled()
{
    if (chkEnableResizing->checkState() == Qt::Checked) {
        prefsResizingEnabled = true;
        // Resized by hand, the window scales its contents to whatever height it has.
        screenFit_->setEnabled(false);
        txtPrefsFontCurrentSize->show();
        lblCurrentFontsTab->show();
        chkEnableResizing->setText(QStringLiteral("Disable Corner Resizing"));
        offerMaximise(true);
        setPanelHeights();
        return;
    }
    prefsResizingEnabled = false;
    txtPrefsFontCurrentSize->hide();
    lblCurrentFontsTab->hide();
    // A fresh window at the design geometry takes this one's place; whoever made this one makes it.
    emit freshWindowWanted();
}

void PreferencesDialog::showInPlaceOfResized()
{
    readPrefsPosition(this);
    show();
    chkEnableResizing->setText(QStringLiteral("Enable Corner Resizing"));
    setPanelHeights();
}

void PreferencesDialog::recordControlPositions()
{
    const QList<QWidget*> controls = prefsControls(this);
    prefsControlPositions = QVector<ControlPosition>(controls.size());
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* c = controls[i];
        const ControlKind kind = controlKind(c);
        if (!scaledKind(kind) && kind != ControlKind::Image)
            continue;
        ControlPosition& p = prefsControlPositions[i];
        p.Left = float(pixelsToTwipsX(c->x()));
        p.Top = float(pixelsToTwipsY(c->y()));
        p.Width = float(pixelsToTwipsX(c->width()));
        p.Height = float(pixelsToTwipsY(c->height()));
        // A font given in pixels has no point size: it stays 0 and is not scaled.
        p.FontSize = float(std::max(0.0, c->font().pointSizeF()));
    }
    prefsBaseScaleWidth = float(pixelsToTwipsX(width()));
    prefsBaseScaleHeight = float(pixelsToTwipsY(height()));
}

void PreferencesDialog::scaleControls()
{
    if (prefsBaseScaleWidth <= 0 || prefsBaseScaleHeight <= 0)
        return;
    const double sx = pixelsToTwipsX(width()) / prefsBaseScaleWidth;
    const double sy = pixelsToTwipsY(height()) / prefsBaseScaleHeight;
    // Check marks, slider handles, list arrows and scroll bars scale with the rest.
    prefsStyle->setScale(sy);
    const QList<QWidget*> controls = prefsControls(this);
    const int n = int(std::min<qsizetype>(controls.size(), prefsControlPositions.size()));
    for (int i = 0; i < n; ++i) {
        QWidget* c = controls[i];
        const ControlPosition& p = prefsControlPositions[i];
        const ControlKind kind = controlKind(c);
        if (kind == ControlKind::Image) {
            if (auto* image = qobject_cast<QLabel*>(c))
                image->setScaledContents(true);
            const double w = sx * p.Width;
            setControlGeometry(c, sx * p.Left, sy * p.Top, w, w);
            continue;
        }
        if (!scaledKind(kind))
            continue;
        if (p.FontSize > 0 && sy * p.FontSize > 0) {
            QFont f = c->font();
            f.setPointSizeF(sy * p.FontSize);
            c->setFont(f);
        }
        // A list's height follows its font, but never reaches into the row below it.
        const double h = kind == ControlKind::ComboBox ? std::min(pixelsToTwipsY(c->sizeHint().height()), sy * p.Height)
                                                       : sy * p.Height;
        setControlGeometry(c, sx * p.Left, sy * p.Top, sx * p.Width, h);
        c->update();
    }
    txtPrefsFontCurrentSize->setText(formatSingle(float(sy * txtPrefsFontCurrentSize->font().pointSizeF())));
    coverScrollBar(sy);
}

void PreferencesDialog::coverScrollBar(double scale)
{
    // Where the about text puts its scroll bar (the text box may be hidden, its bar not yet laid
    // out): inside the frame at its right edge, as wide as the style makes it. The cover fills the
    // frame's height and reaches a little to the bar's left, as designed, and not into the text.
    const QScrollBar* bar = txtAboutText->verticalScrollBar();
    const int extent = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    const QRect text = txtAboutText->geometry();
    const int barRight = text.x() + text.width() - txtAboutText->frameWidth();
    const int frame = txtAboutText->frameWidth();
    const int left = barRight - extent - int(std::lround(2 * scale));
    fraScrollbarCover->setGeometry(left, text.y() + frame, barRight - left, text.height() - 2 * frame);
}

void PreferencesDialog::loadHigherResImages()
{
    if ((windowState() & Qt::WindowMinimized) || !prefsResizingEnabled)
        return;
    prefsIconSize = iconSizeForWidth(formWidth());
    const QAction* dark = findChild<QAction*>(QStringLiteral("mnuDark"));
    setIconImages(dark && dark->isChecked() ? QStringLiteral("dark") : QStringLiteral("light"));
}

void PreferencesDialog::setIconImages(const QString& shade)
{
    static const char* const kOrder[] = {"config",      "general", "position", "font",
                                         "development", "sounds",  "windows",  "about"};
    const QString folder = platform::folders().programFolder() + QStringLiteral("/resources/images/");
    auto tabOf = [this](const char* stem) -> const TabControls* {
        for (const TabControls& t : tabs)
            if (qstrcmp(t.tab->stem, stem) == 0)
                return &t;
        return nullptr;
    };
    // A missing file leaves the picture the image has. Until the window is first shown the
    // choice is noted, and decoded then.
    auto show = [this](QLabel* image, const QString& path) {
        if (!fileExists(path))
            return;
        if (shownOnce_)
            image->setPixmap(cachedPrefsPicture(path));
        else
            pendingPictures_.insert(image, path);
    };
    for (const char* stem : kOrder)
        show(tabOf(stem)->icon,
             folder + QLatin1String(stem) + QStringLiteral("-icon-") + shade + QLatin1Char('-')
                 + QString::number(prefsIconSize) + QStringLiteral(".jpg"));
    // Pressed pictures always come in the 600 size.
    for (const char* stem : kOrder)
        show(tabOf(stem)->iconClicked,
             folder + QLatin1String(stem) + QStringLiteral("-icon-") + shade + QStringLiteral("-600-clicked.jpg"));
}
