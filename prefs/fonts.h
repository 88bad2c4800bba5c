#pragma once
// The preferences window's own font: the font selector and applying a font to every control.
#include <QString>

class QWidget;

namespace fonts {
// What goes to the font selector and comes back from it.
struct FontChoice {
    QString name;
    short weight = 0; // 0 to 1000, 0 meaning no preference
    short size = 0;   // whole points
    bool underline = false;
    bool italic = false;
    qint32 colour = 0; // 0x00BBGGRR
};
} // namespace fonts

// Applies the font to the window's controls; the two style values are ignored.
void changeFormFont(QWidget* prefsWindow, const QString& name, short size, short weight, short style, bool italic,
                    qint32 colour);
// The Font button: opens the selector, applies and stores the choice.
void chooseFont(QWidget* prefsWindow);

// Opens the selector and, on OK with a face, applies the font to the window when apply is set.
void changeFont(QWidget* prefsWindow, bool apply, QString& name, short& size, short& weight, short& style2,
                qint32& colour, bool& italic, bool& underline, bool& ok);
// Opens the selector; on OK the caller's values take the choice (an empty face becomes "times new roman").
void displayFontSelector(QString& name, short& size, short& weight, short style, qint32& colour, bool& italic,
                         bool& underline, bool& ok);
// The selector itself, always opened on "Centurion Light SF"; true when the user pressed OK.
bool fDialogFont(fonts::FontChoice& choice);
// a * b / c rounded half to even; -1 when c is 0.
qint32 fMulDiv(qint32 a, qint32 b, qint32 c);
