/*
 * Paints the help picture with QPainter at fixed pixel positions. renderHelpCard() lays out a
 * header band, two columns of rows and a footer bar. The rows come from the two tables below, so
 * wording changes there and geometry in the drawing helpers. The helpers share one painter and
 * leave their pen, brush and font behind, so each sets what it needs before it draws.
 */
#include "help_card.h"

#include "card_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

constexpr int kWidth = 681;
constexpr int kHeight = 520;
constexpr int kHeaderHeight = 68;

// What the small picture beside a row shows.
enum class Hint { DragLeft, CtrlWheel, RightClick, DoubleClick, ShiftDoubleClick, KeyF5 };

struct Row {
    QString title;
    QString text;
};

struct GestureRow {
    Hint hint;
    Row row;
};

const std::vector<GestureRow> kGestures = {
    {Hint::DragLeft, {QStringLiteral("Drag"), QStringLiteral("Hold the left button and move the planet anywhere.")}},
    {Hint::CtrlWheel, {QStringLiteral("Ctrl + mouse wheel"), QStringLiteral("Make the planet bigger or smaller.")}},
    {Hint::RightClick, {QStringLiteral("Right-click"), QStringLiteral("Show the menu of commands.")}},
    {Hint::DoubleClick,
     {QStringLiteral("Double-click"), QStringLiteral("Run the command set on the Development tab.")}},
    {Hint::ShiftDoubleClick,
     {QStringLiteral("Shift + double-click"), QStringLiteral("Open the file set on the Development tab.")}},
    {Hint::KeyF5, {QStringLiteral("F5"), QStringLiteral("Reload the widget and its settings.")}},
};

// The last entry must stay the terminal command, because renderHelpCard() picks the monospace
// title by position.
const std::vector<Row> kMenuRows = {
    {QStringLiteral("Widget Preferences"),
     QStringLiteral("Size, opacity, window level, sounds, fonts and more, on eight tabs.")},
    {QStringLiteral("Lock Widget"),
     QStringLiteral("Pin the planet in place so it cannot be dragged; choose it again to unpin.")},
    {QStringLiteral("Hide Widget"),
     QStringLiteral("The planet steps away and comes back after the minutes you chose.")},
    {QStringLiteral("Reload Widget (F5)"), QStringLiteral("Start afresh from the settings file.")},
    {QStringLiteral("Close Widget"), QStringLiteral("Quit. The planet remembers where it was.")},
    {QStringLiteral("kelvo unhide"), QStringLiteral("Type this in a terminal to bring a hidden planet back at once.")},
};

QPen line(const QColor& c, double width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A key cap with a label, its top left at `at`; returns its width.
double drawKey(QPainter& p, QPointF at, const QString& label)
{
    const QFont f = card::font(10, QFont::Bold);
    // Six pixels of padding on each side of the label, but never narrower than the cap is high: a
    // label 20 wide gives 32, one 8 wide gives 22 instead of 20.
    const double width = std::max(22.0, QFontMetricsF(f).horizontalAdvance(label) + 12.0);
    const QRectF cap(at, QSizeF(width, 22));
    p.setPen(line(QColor(150, 160, 176), 1));
    p.setBrush(QColor(252, 253, 255));
    // Three layers make the raised look. The light outline spans 0 to 24 from the top, the darker
    // box covers 2 to 24, and the borderless face covers 1 to 21, so a dark lip stays visible
    // below it.
    p.drawRoundedRect(cap.adjusted(0, 0, 0, 2), 4, 4);
    p.setBrush(QColor(236, 240, 246));
    p.drawRoundedRect(cap.adjusted(0, 2, 0, 2), 4, 4);
    p.setBrush(QColor(252, 253, 255));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(cap.adjusted(1.5, 1, -1.5, -1), 3, 3);
    p.setFont(f);
    p.setPen(card::kInk);
    p.drawText(cap, Qt::AlignCenter, label);
    return width;
}

enum class MousePart { None, Left, Right, Wheel };

// A mouse seen from above, 24 x 34, with one part lit in the accent colour.
void drawMouse(QPainter& p, QPointF topLeft, MousePart lit)
{
    const QRectF body(topLeft, QSizeF(24, 34));
    QPainterPath shell;
    shell.addRoundedRect(body, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 253, 255));
    p.drawPath(shell);

    const double split = body.top() + 14;
    p.save();
    // The button fills are plain 12 x 14 rectangles, so without this clip their outer corners
    // would stick out past the rounded shell. The clip is lifted again before the outline, whose
    // stroke lies half outside the path and would otherwise be cut.
    p.setClipPath(shell);
    if (lit == MousePart::Left)
        p.fillRect(QRectF(body.left(), body.top(), 12, 14), card::kAccent);
    if (lit == MousePart::Right)
        p.fillRect(QRectF(body.left() + 12, body.top(), 12, 14), card::kAccent);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(line(card::kInk, 1.6));
    // Stroked after the fills, so the outline and button lines lie on top of the accent colour.
    p.drawPath(shell);
    p.drawLine(QPointF(body.left(), split), QPointF(body.right(), split));
    p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
    p.setBrush(lit == MousePart::Wheel ? card::kAccent : QColor(252, 253, 255));
    p.drawRoundedRect(QRectF(body.center().x() - 3, body.top() + 4, 6, 9), 3, 3);
}

void drawHint(QPainter& p, QPointF origin, Hint hint)
{
    // Hints have 78 pixels before the row's text starts. A lone mouse covers 16 to 40 of them, and
    // the wider hints below place their mouse further right to make room for a key.
    const QPointF mouseAt = origin + QPointF(16, 4);
    switch (hint) {
    case Hint::DragLeft: {
        drawMouse(p, mouseAt, MousePart::Left);
        // Arrows out to both sides: move it anywhere.
        p.setPen(line(card::kAccent, 2));
        // The arrows start 4 pixels clear of the 24-pixel body and run 9 outwards, from 12 to 3 on
        // the left and from 44 to 53 on the right, counted from the origin.
        const double y = mouseAt.y() + 22, left = mouseAt.x() - 4, right = mouseAt.x() + 28;
        p.drawLine(QPointF(left - 9, y), QPointF(left, y));
        p.drawPolyline(QPolygonF({QPointF(left - 5, y - 4), QPointF(left - 9, y), QPointF(left - 5, y + 4)}));
        p.drawLine(QPointF(right, y), QPointF(right + 9, y));
        p.drawPolyline(QPolygonF({QPointF(right + 5, y - 4), QPointF(right + 9, y), QPointF(right + 5, y + 4)}));
        break;
    }
    case Hint::CtrlWheel:
        drawKey(p, origin + QPointF(-4, 10), QStringLiteral("Ctrl"));
        drawMouse(p, origin + QPointF(36, 4), MousePart::Wheel);
        break;
    case Hint::RightClick: drawMouse(p, mouseAt, MousePart::Right); break;
    case Hint::DoubleClick:
    case Hint::ShiftDoubleClick: {
        if (hint == Hint::ShiftDoubleClick) {
            drawKey(p, origin + QPointF(-6, 10), QStringLiteral("Shift"));
            drawMouse(p, origin + QPointF(40, 4), MousePart::Left);
        } else {
            drawMouse(p, mouseAt, MousePart::Left);
        }
        // The badge sits on the mouse's lower right corner and has to follow it. With Shift its
        // centre is at 62 and its radius 8, so it ends at 70, still short of the text at 78.
        const QPointF badge = (hint == Hint::ShiftDoubleClick ? origin + QPointF(40, 4) : mouseAt) + QPointF(22, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(card::kAccent);
        p.drawEllipse(badge, 8, 8);
        p.setPen(Qt::white);
        p.setFont(card::font(9, QFont::Bold));
        p.drawText(QRectF(badge.x() - 8, badge.y() - 8, 16, 16), Qt::AlignCenter, QStringLiteral("2\u00d7"));
        break;
    }
    // At the minimum width of 22 the cap is centred on 28, the same axis as a lone mouse at 16 to
    // 40.
    case Hint::KeyF5: drawKey(p, origin + QPointF(17, 10), QStringLiteral("F5")); break;
    }
}

void drawSectionTitle(QPainter& p, double x, double y, const QString& title)
{
    p.setFont(card::font(11, QFont::Bold, 1.6));
    p.setPen(card::kAccent);
    // Drawn from a point, so y is the text's baseline and not its top; the short rule goes 6
    // pixels below it.
    p.drawText(QPointF(x, y), title.toUpper());
    p.fillRect(QRectF(x, y + 6, 28, 2), card::kAccent);
}

// Bold title with a wrapped line of text under it.
void drawRow(QPainter& p, const QRectF& box, const Row& row, bool monospaceTitle = false)
{
    QFont titleFont = card::font(13, QFont::Bold);
    if (monospaceTitle)
        titleFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    p.setFont(titleFont);
    p.setPen(card::kInk);
    p.drawText(QRectF(box.left(), box.top(), box.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, row.title);
    p.setFont(card::font(12));
    p.setPen(card::kMuted);
    // The title takes the first 18 pixels and one is left as a gap. A 54-pixel box therefore
    // leaves 35 for the wrapped text, about two lines at this size.
    p.drawText(QRectF(box.left(), box.top() + 19, box.width(), box.height() - 19),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.text);
}

void drawHeader(QPainter& p, const QImage& planet)
{
    QLinearGradient band(0, 0, kWidth, kHeaderHeight);
    band.setColorAt(0, card::kSpaceTop);
    band.setColorAt(1, card::kSpaceMid);
    p.fillRect(QRectF(0, 0, kWidth, kHeaderHeight), band);
    p.fillRect(QRectF(0, kHeaderHeight - 3, kWidth, 3), card::kAccent);

    const QImage small = planet.scaled(52, 52, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred in the band above the 3-pixel accent strip: (68 - 3 - 52) / 2 puts it 6.5 from the
    // top.
    p.drawImage(QPointF(18, (kHeaderHeight - 3 - 52) / 2.0), small);

    p.setFont(card::font(24, QFont::Bold));
    p.setPen(Qt::white);
    // The name and the subtitle share baseline 40, so the two font sizes sit on one line. Their x
    // positions are fixed, so a longer name would need the subtitle moved.
    p.drawText(QPointF(82, 40), QStringLiteral("Kelvo"));
    p.setFont(card::font(14));
    p.setPen(card::kAccentLight);
    p.drawText(QPointF(170, 40), QStringLiteral("one-page help"));

    p.setFont(card::font(11));
    p.setPen(QColor(170, 188, 214));
    p.drawText(QRectF(0, 0, kWidth - 20, kHeaderHeight - 3), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Click this page to close it"));
}

void drawFooter(QPainter& p)
{
    const QRectF bar(0, kHeight - 40, kWidth, 40);
    p.fillRect(bar, QColor(232, 237, 245));
    p.fillRect(QRectF(0, bar.top(), kWidth, 1), QColor(210, 218, 230));
    p.setFont(card::font(11));
    p.setPen(card::kMuted);
    const QString settings = QStringLiteral("Settings live in ~/.config/Kelvo/settings.ini. "
                                            "More help: Online Help and other options \u203a Open Help CHM");
    p.drawText(bar.adjusted(22, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter, settings);
}

} // namespace

QImage renderHelpCard(const QImage& planet)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the drawing below does not cover all of them.
    image.fill(QColor(247, 249, 252));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    drawHeader(p, planet);

    // Baseline of both section titles, at 98. Each column's rows start 18 lower, at 116.
    const double top = kHeaderHeight + 30;
    const double rowHeight = 60;
    // The left column ends at 326 and the right one runs from 356 to 658; the divider stands
    // between them at 334.
    const double leftX = 24, rightX = 356, columnWidth = 302;

    drawSectionTitle(p, leftX, top, QStringLiteral("On the planet"));
    for (size_t i = 0; i < kGestures.size(); ++i) {
        // Row six starts at 416 and its box ends at 470, ten above the footer at 480. A seventh
        // would start at 476 and be painted over by the footer, so adding one means changing
        // kHeight or rowHeight.
        const double y = top + 18 + i * rowHeight;
        drawHint(p, QPointF(leftX + 4, y), kGestures[i].hint);
        drawRow(p, QRectF(leftX + 82, y, columnWidth - 82, rowHeight - 6), kGestures[i].row);
    }

    // A quiet divider between the two columns.
    p.fillRect(QRectF(rightX - 22, top - 8, 1, kGestures.size() * rowHeight + 18), QColor(220, 226, 236));

    drawSectionTitle(p, rightX, top, QStringLiteral("In the right-click menu"));
    for (size_t i = 0; i < kMenuRows.size(); ++i) {
        const double y = top + 18 + i * rowHeight;
        const bool command = i + 1 == kMenuRows.size();
        drawRow(p, QRectF(rightX, y, columnWidth, rowHeight - 6), kMenuRows[i], command);
    }

    drawFooter(p);
    // Painting is finished before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}
