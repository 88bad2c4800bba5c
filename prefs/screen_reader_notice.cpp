#include "prefs/screen_reader_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char kNoticeName[] = "screenReaderNotice";

} // namespace

void noticeToScreenReader(QWidget* window, const QString& text)
{
    if (!window || !QAccessible::isActive())
        return;
    auto* notice = window->findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QWidget(window);
        notice->setObjectName(QLatin1String(kNoticeName));
        // Nothing to see or click: it is there for the screen reader only.
        notice->setGeometry(0, 0, 0, 0);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
    }
    notice->setAccessibleName(text);
    // A notification is read when it shows.
    notice->hide();
    notice->show();
}

QAccessibleInterface* screenReaderNoticeAccessible(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->objectName() != QLatin1String(kNoticeName))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}
