#pragma once
// The preferences window's own font: the font selector and applying a font to every control.
#include <QString>

class QWidget;

// Applies the font to the window's controls; the two style values are ignored.
void changeFormFont(QWidget* prefsWindow, const QString& name, short size, short weight, short style, bool italic,
                    qint32 colour);
// The Font button: opens the selector, applies and stores the choice.
void btnPrefsFont_Click(QWidget* prefsWindow);
