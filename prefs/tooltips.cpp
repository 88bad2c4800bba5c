/*
 * Shows one help balloon at a time for each window and fills in the ordinary tooltips from the
 * table. HelpBalloon::of finds or makes the window's keeper; its show drops a repeated request, or
 * else closes the old balloon, wraps the text and raises a new popup.
 */
#include "prefs/tooltips.h"

#include "platform/platform_words.h"
#include "prefs/control_kinds.h"
#include "prefs/tooltip_table.h"
#include "settings/settings.h"

#include <QStringList>
#include <QStringView>
#include <QWidget>

namespace {

QColor colourFromValue(qint32 value)
{
    if (value == -1)
        return QColor();
    // Red is the lowest byte: 13160660 is 0x00C8D0D4 and gives 212, 208, 200.
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

HelpBalloon::HelpBalloon(QWidget* window) : QObject(window) {}

HelpBalloon::~HelpBalloon() { close(); }

HelpBalloon& HelpBalloon::of(QWidget* window)
{
    if (auto* kept = window->findChild<HelpBalloon*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    return *new HelpBalloon(window);
}

void HelpBalloon::show(QWidget* owner, const QString& text, int icon, const QString& title, qint32 textColour,
                       qint32 backColour, bool centred, bool balloon, int width, int initialDelay, int displayTime)
{
    // Only owner, text and title are compared, so a change of colour or width alone doesn't
    // redraw. Once the popup is gone window_ is null, and the same request raises it again.
    if (window_ && memo_.owner == owner && memo_.text == text && memo_.title == title)
        return;
    memo_.owner = owner;
    memo_.text = text;
    memo_.title = title;

    close();

    QString broken = text;
    FormatTooltipText(broken, width);

    BalloonPopup::Look look;
    look.title = title;
    look.icon = icon;
    look.textColour = colourFromValue(textColour);
    look.backColour = colourFromValue(backColour);
    look.centred = centred;
    look.balloon = balloon;
    window_ = new BalloonPopup(owner, broken, look, initialDelay, displayTime);
}

void FormatTooltipText(QString& text, int& width)
{
    if (width == 0)
        return;
    // Written back through the reference, so the caller sees the raised width.
    if (width < 40)
        width = 40;
    const qsizetype w = width;
    if (text.size() <= w)
        return;

    static const QString crlf = QStringLiteral("\r\n");
    QStringList lines = text.split(crlf);
    for (QString& line : lines) {
        if (line.size() <= w)
            continue;
        QString prefix;
        qsizetype start = 0;
        // With width 40, a line of 100 characters without spaces becomes 40, 40 and 20. A space at
        // index 40 still counts, as the line before it is exactly 40 long; the space itself is
        // dropped.
        while (line.size() - start > w) {
            // The last space at or before position w + 1 of what is left of the line.
            const qsizetype space = QStringView(line).mid(start, w + 1).lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                prefix += QStringView(line).mid(start, space);
                start += space + 1;
            } else {
                prefix += QStringView(line).mid(start, w);
                start += w;
            }
            prefix += crlf;
        }
        prefix += QStringView(line).mid(start);
        line = prefix;
    }
    text = lines.join(crlf);
}

void HelpBalloon::close()
{
    if (window_) {
        delete window_.data();
        window_ = nullptr;
    }
}

void setPrefsTooltips(QWidget* prefsWindow)
{
    const bool on = widgetSettings().tooltipsOn();
    int count = 0;
    const PrefsTooltip* rows = prefsTooltipTable(&count);
    for (int i = 0; i < count; ++i) {
        const PrefsTooltip& row = rows[i];
        QWidget* control = row.element < 0 ? prefsControl(prefsWindow, QLatin1String(row.control))
                                           : prefsControlElement(prefsWindow, QLatin1String(row.control), row.element);
        if (!control)
            continue;
        // Switched on, every control found gets its text; switched off, the unmarked ones are
        // cleared.
        if (on)
            control->setToolTip(platform::inPlatformWords(QString::fromUtf8(row.text)));
        else if (!row.keptWhenOff)
            control->setToolTip(QString());
    }
}
