#pragma once
// Says a short text to a screen reader at once, as a notification that shows and goes: for what
// happens without the focus moving (a save, a tab chosen while the focus is elsewhere), which a
// screen reader would otherwise pass over in silence.
#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

void noticeToScreenReader(QWidget* window, const QString& text);

// The notice's description for assistive technology, or nullptr for any other object.
QAccessibleInterface* screenReaderNoticeAccessible(QObject* object);
