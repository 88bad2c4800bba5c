// Captions that fit the window's font. The window is laid out for an 8-point font; with a wider
// face or a larger size a caption gets the room it needs: a control grows into free space beside
// it, a label wraps onto more lines, and a row that needs more height grows, centring what stands
// beside it and moving what lies below, its panel and the window growing with it.
#include "prefs/preferences_dialog.h"

#include "prefs/control_kinds.h"
#include "prefs/prefs_style.h"
#include "prefs/screen_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kGap = 4; // pixels kept between a grown control and its neighbour

bool showsCaption(const QLabel* label) { return !label->text().isEmpty() && controlKind(label) == ControlKind::Label; }

// The width the control's text needs on one line, or 0 when it shows no caption.
int widthNeeded(const QWidget* c)
{
    if (const auto* label = qobject_cast<const QLabel*>(c))
        return showsCaption(label) && !label->wordWrap() ? label->sizeHint().width() : 0;
    if (const auto* box = qobject_cast<const QCheckBox*>(c))
        return box->text().isEmpty() ? 0 : box->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(c)) {
        const QString text = button->text().remove(QLatin1Char('&'));
        if (text.isEmpty())
            return 0;
        const QStyle* style = button->style();
        return button->fontMetrics().horizontalAdvance(text)
            + 2
            * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
               + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    }
    if (const auto* list = qobject_cast<const QComboBox*>(c))
        return list->count() ? list->sizeHint().width() : 0;
    return 0;
}

// The height the control's text needs at its width, or 0 when it shows none.
int heightNeeded(const QWidget* c)
{
    if (const auto* label = qobject_cast<const QLabel*>(c)) {
        if (!showsCaption(label))
            return 0;
        return label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    }
    // A line of text and the frame around it.
    const int line = c->fontMetrics().height();
    if (qobject_cast<const QCheckBox*>(c))
        return c->sizeHint().height();
    if (qobject_cast<const QLineEdit*>(c))
        return line + 2 * c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c) + 2;
    if (qobject_cast<const QComboBox*>(c))
        return line + 6;
    if (qobject_cast<const QPushButton*>(c))
        return line + 4;
    return 0;
}

bool sideBySide(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }
bool aboveOrBelow(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

QList<QWidget*> itemsOf(QWidget* container)
{
    QList<QWidget*> items;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            items << w;
    return items;
}

// Free pixels to the right and to the left of the control, up to its row neighbours or the edge
// of the frame's inside.
int roomRight(QWidget* c, const QList<QWidget*>& items, const QRect& area)
{
    int limit = area.x() + area.width() - kGap;
    for (QWidget* o : items)
        if (o != c && sideBySide(o->geometry(), c->geometry()) && o->x() >= c->geometry().right())
            limit = std::min(limit, o->x() - kGap);
    return std::max(0, limit - (c->x() + c->width()));
}

int roomLeft(QWidget* c, const QList<QWidget*>& items, const QRect& area)
{
    int limit = area.x() + kGap;
    for (QWidget* o : items)
        if (o != c && sideBySide(o->geometry(), c->geometry()) && o->geometry().right() <= c->x())
            limit = std::max(limit, o->x() + o->width() + kGap);
    return std::max(0, c->x() - limit);
}

void widen(QWidget* c, const QList<QWidget*>& items, const QRect& area)
{
    int short_ = widthNeeded(c) - c->width();
    if (short_ <= 0)
        return;
    const auto* label = qobject_cast<const QLabel*>(c);
    const Qt::Alignment align = label ? label->alignment() : Qt::AlignLeft;
    int left = 0;
    int right = 0;
    if (align & Qt::AlignRight) {
        left = std::min(short_, roomLeft(c, items, area));
        right = std::min(short_ - left, roomRight(c, items, area));
    } else if (align & Qt::AlignHCenter) {
        left = std::min(short_ / 2, roomLeft(c, items, area));
        right = std::min(short_ - left, roomRight(c, items, area));
        left = std::min(short_ - right, roomLeft(c, items, area));
    } else {
        right = std::min(short_, roomRight(c, items, area));
        left = std::min(short_ - right, roomLeft(c, items, area));
    }
    c->setGeometry(c->x() - left, c->y(), c->width() + left + right, c->height());
    short_ -= left + right;
    // Still too narrow: a caption of several words goes onto more lines, the colon that ends a
    // row's caption staying with its last word.
    if (short_ > 0 && label && label->text().contains(QLatin1Char(' '))) {
        auto* wrapped = const_cast<QLabel*>(label);
        wrapped->setText(wrapped->text().replace(QStringLiteral(" :"), QStringLiteral("\u00a0:")));
        wrapped->setWordWrap(true);
    }
}

// Gives every control of the frame the width and height its text needs; returns how much taller
// the frame had to grow. A caption that needs more width than the frame has may take up to
// roomBeside pixels right of it, the frame widening with it.
int fitFrame(QWidget* container, int roomBeside = 0)
{
    // The inside of the frame: a panel's caption, larger with a larger font, takes its top.
    const auto* panel = qobject_cast<const QGroupBox*>(container);
    const QRect area = panel ? panelInside(panel) : container->rect();
    const QRect reach = area.adjusted(0, 0, roomBeside, 0);
    QList<QWidget*> items = itemsOf(container);

    // Frames inside the frame first: they stand in it like any control, with their new size.
    for (QWidget* c : items)
        if (controlKind(c) == ControlKind::Frame && !c->objectName().endsWith(QLatin1String("Cover")))
            c->resize(c->width(), c->height() + fitFrame(c, roomRight(c, items, reach)));
    // Measured as they will be shown: polishing can change what a caption needs (a label that
    // takes focus then counts the font's room between lines).
    for (QWidget* c : items)
        c->ensurePolished();
    int contentTop = area.y();
    for (QWidget* c : items)
        contentTop = std::min(contentTop, c->y());
    if (contentTop < area.y())
        for (QWidget* c : items)
            c->move(c->x(), c->y() + area.y() - contentTop);

    int right = area.x() + area.width();
    for (QWidget* c : items) {
        widen(c, items, reach);
        right = std::max(right, c->x() + c->width() + kGap);
    }
    if (right > area.x() + area.width())
        container->resize(container->width() + right - (area.x() + area.width()), container->height());

    std::stable_sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (QWidget* c : items) {
        const int extra = heightNeeded(c) - c->height();
        if (extra <= 0)
            continue;
        const QRect before = c->geometry();
        // Free room above and below, up to the nearest control in the way or the frame's edge.
        // The frame's empty bottom is room as well: the frame grows only when that is used up.
        int above = before.top() - area.y();
        int below = area.y() + area.height() - (before.bottom() + 1) - kGap;
        for (QWidget* o : items) {
            const QRect r = o->geometry();
            if (o == c || !aboveOrBelow(r, before))
                continue;
            if (r.bottom() < before.top())
                above = std::min(above, before.top() - r.bottom() - 1 - kGap);
            else if (r.top() > before.bottom())
                below = std::min(below, r.top() - before.bottom() - 1 - kGap);
        }
        above = std::max(0, above);
        below = std::max(0, below);
        // Half up and half down where there is room, so that it stays centred in its row.
        const int up = std::min(above, extra / 2);
        const int down = std::min(below, extra - up);
        const int pushed = extra - up - down; // what the room around it could not take
        c->setGeometry(before.x(), before.y() - up, before.width(), before.height() + extra);

        QList<QWidget*> partners;
        for (QWidget* o : items) {
            if (o == c)
                continue;
            const QRect r = o->geometry();
            if (r.top() > before.bottom())
                o->move(r.x(), r.y() + pushed);
            else if (r.top() >= before.top() && r.bottom() <= before.bottom())
                partners << o;
        }
        // What stands beside it in its row is centred with it again, as far as its own room goes.
        const int centreMoved = (down + pushed - up) / 2;
        for (QWidget* o : partners) {
            const QRect r = o->geometry();
            int room = centreMoved;
            for (QWidget* q : items)
                if (q != o && q != c && aboveOrBelow(q->geometry(), r) && q->y() > r.bottom())
                    room = std::min(room, q->y() - r.bottom() - 1 - kGap);
            o->move(r.x(), r.y() + std::max(0, room));
        }
    }

    int bottom = 0;
    for (QWidget* c : items)
        bottom = std::max(bottom, c->y() + c->height());
    // A frame whose controls still fit keeps its height, however close the last one comes to its edge.
    const int overflow = bottom - (area.y() + area.height());
    return overflow > 0 ? overflow + kGap : 0;
}

} // namespace

void PreferencesDialog::fitCaptions()
{
    // The tab captions: a button widens for its caption and the buttons right of it move along;
    // a caption that is too low grows upwards, towards its picture.
    int moved = 0;
    for (TabControls& t : tabs) {
        t.button->move(t.button->x() + moved, t.button->y());
        auto* caption = t.button->findChild<QLabel*>(QLatin1String(t.tab->captionLabel));
        const int wider = std::max(0, caption->sizeHint().width() - caption->width());
        t.button->resize(t.button->width() + wider, t.button->height());
        moved += wider;
        const int taller = std::max(0, caption->sizeHint().height() - caption->height());
        const int room = caption->y() - (t.icon->y() + t.icon->height());
        caption->setGeometry(caption->x(), caption->y() - std::min(taller, room), caption->width() + wider,
                             caption->height() + taller);
        for (QLabel* picture : {t.icon, t.iconClicked})
            picture->move(picture->x() + wider / 2, picture->y());
    }
    if (moved > 0) {
        // The panels and buttons follow the wider row of tabs; the cover stays on the scroll bar.
        positionFramesAndButtons();
        coverScrollBar(1.0);
    }

    // The panels, whose new heights the tab switch then gives the window.
    for (int i = 0; i < kPrefsTabCount; ++i) {
        QGroupBox* panel = tabs[i].panel;
        QWidget* inner = tabs[i].tab->inner ? panel->findChild<QWidget*>(QLatin1String(tabs[i].tab->inner)) : panel;
        int grown = fitFrame(inner, inner == panel ? 0 : roomRight(inner, itemsOf(panel), panelInside(panel)));
        if (inner != panel) {
            inner->resize(inner->width(), inner->height() + grown);
            // Clear of the panel's caption and frame line, however tall the font makes them.
            const int lower = std::max(0, panelInside(panel).y() - inner->y());
            inner->move(inner->x(), inner->y() + lower);
            grown += lower;
        }
        panel->resize(panel->width(), panel->height() + grown);
        prefsPanelHeights[i] = controlHeight(panel);
    }

    // The note between the buttons under the panels wraps when it must.
    for (QWidget* c : std::initializer_list<QWidget*>{lblAsterix, chkEnableResizing}) {
        widen(c, itemsOf(this), rect());
        c->resize(c->width(), std::max(c->height(), heightNeeded(c)));
    }
}

void PreferencesDialog::refitCaptions()
{
    // Corner resizing scales what it recorded; the layout is fitted again when it is off.
    if (prefsResizingEnabled)
        return;
    int shown = 0;
    for (int i = 0; i < kPrefsTabCount; ++i)
        if (!tabs[i].panel->isHidden())
            shown = i;
    // The design layout is at fixed places in unscrolled contents.
    screenFit_->scrollToTop();
    restoreDesignLayout();
    setPanelHeights();
    positionFramesAndButtons();
    fitCaptions();
    placeVersionNumbers();
    // The tab shown before, at the window height its panel now needs.
    const TabControls& t = tabs[shown];
    showTab(t.tab->page, t.icon, t.iconClicked, t.panel, t.button);
}
