#include "prefs/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

PrefsLinkLabel::PrefsLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Tab reaches it; a mouse user's double-click does not leave a focus mark behind.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PrefsLinkLabel::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (plain) {
            event->accept();
            if (!event->isAutoRepeat())
                emit activated();
            return;
        }
        break;
    default: break;
    }
    QLabel::keyPressEvent(event);
}

void PrefsLinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit activated();
}

void PrefsLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Round the text as drawn, as a check box marks its caption, not the whole width of the label.
    const QRect inside = contentsRect();
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    option.rect = fontMetrics().boundingRect(inside, flags, text()).adjusted(-2, -1, 2, 1) & inside;
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
