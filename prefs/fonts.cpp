/*
 * Lets the user pick the preferences window's font, applies it to the controls and stores it.
 * chooseFont drives the whole path: it converts the stored settings, sends them through changeFont
 * and displayFontSelector to the dialog in fDialogFont, then updates the settings object, the ini
 * file if there is one, and the two font boxes. The values travel as references, and a Cancel
 * leaves name, size, italic and colour as they were. Sizes and colours read from the settings pass
 * through toInteger, which refuses a number that does not fit instead of wrapping it.
 */
#include "prefs/fonts.h"

#include "base/dialogs.h"
#include "base/error_report.h"
#include "base/numbers.h"
#include "platform/platform.h"
#include "prefs/control_kinds.h"
#include "settings/settings.h"
#include "settings/settings_location.h"

#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {

const QString kFormPlanetPrefs = QStringLiteral("Form planetPrefs");

// Red sits in the lowest byte and blue in the third: 0x00FF8000 gives red 0, green 128, blue 255.
// The top byte is ignored.
QColor colourFromValue(qint32 value)
{
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The chosen colour is the text of an enabled control; a disabled one keeps its greyed text, so
// it can still be told apart.
void setTextColour(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette p = control->palette();
    for (QPalette::ColorRole role : roles) {
        p.setColor(QPalette::Active, role, colour);
        p.setColor(QPalette::Inactive, role, colour);
    }
    control->setPalette(p);
}

// Rounded half to even into T; false when it does not fit.
template <typename T>
bool toInteger(double value, T* out)
{
    // NaN and the infinities have no integer to round to, so they are refused first.
    if (!std::isfinite(value))
        return false;
    const long long r = roundHalfEven(value);
    // The range test is made on the rounded value: for a short, 32767.4 becomes 32767 and fits,
    // while 32767.5 goes to the even 32768 and fails. On failure *out is left alone, so a caller's
    // preset value stays.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return false;
    *out = T(r);
    return true;
}

QFont dialogStartFont(const fonts::FontChoice& choice)
{
    QFont f(choice.name);
    // Zero means no preference for size and weight alike, and the font then keeps Qt's default. Qt
    // refuses a point size below 1 anyway.
    if (choice.size > 0)
        f.setPointSize(choice.size);
    if (choice.weight > 0)
        f.setWeight(QFont::Weight(qBound(1, int(choice.weight), 1000)));
    f.setItalic(choice.italic);
    f.setUnderline(choice.underline);
    return f;
}

// The chosen size in tenths of a point, as the platform's own selector reports it.
qint32 tenthsOfPoint(const QFont& f)
{
    // A font set in pixels reports a point size of -1, so its size is worked out from the screen's
    // vertical resolution. At 96 dots per inch, 16 pixels give 16 * 720 / 96 = 120 tenths, which
    // is 12 points.
    if (f.pointSizeF() > 0)
        return qint32(std::lround(f.pointSizeF() * 10));
    return fMulDiv(f.pixelSize(), 720, qint32(std::lround(platform::screen().dotsPerInchY())));
}

} // namespace

qint32 fMulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0)
        return -1;
    qint32 result = 0;
    // The product is taken in 64 bits, where two 32-bit factors cannot overflow. 1 * 5 / 2 is 2.5
    // and gives 2, the even neighbour. A quotient too large for qint32 gives -1 as well.
    if (!toInteger(double(qint64(a) * qint64(b)) / double(c), &result))
        return -1;
    return result;
}

bool fDialogFont(fonts::FontChoice& choice)
{
    // The face is replaced before the dialog opens, so it is changed even when the user cancels.
    // displayFontSelector passes a copy, which keeps its caller's name intact.
    choice.name = QStringLiteral("Centurion Light SF");
    const FontChoice answer = dialogs().font(nullptr, dialogStartFont(choice), quint32(choice.colour));
    if (!answer.accepted)
        return false;
    choice.weight = short(qBound(0, int(answer.font.weight()), 1000));
    choice.italic = answer.font.italic();
    choice.underline = answer.font.underline();
    choice.name = answer.font.family();
    short size = 0;
    // Tenths become whole points here: 10.5 points is rounded to the even 10. A size that does not
    // fit a short becomes 0, which changeFormFont and chooseFont take as leaving the size alone.
    if (!toInteger(tenthsOfPoint(answer.font) / 10.0, &size))
        size = 0;
    choice.size = size;
    choice.colour = qint32(answer.colour);
    return true;
}

void displayFontSelector(QString& name, short& size, short& weight, short, qint32& colour, bool& italic,
                         bool& underline, bool& ok)
{
    // The dialog works on this copy, and the caller's values are overwritten together only after
    // OK.
    fonts::FontChoice choice;
    choice.name = name;
    choice.weight = weight;
    choice.size = size;
    choice.underline = underline;
    choice.italic = italic;
    choice.colour = colour;
    ok = fDialogFont(choice);
    if (!ok)
        return;
    if (choice.name.isEmpty())
        choice.name = QStringLiteral("times new roman");
    name = choice.name;
    size = choice.size;
    weight = choice.weight;
    italic = choice.italic;
    underline = choice.underline;
    colour = choice.colour;
}

void changeFont(QWidget* prefsWindow, bool apply, QString& name, short& size, short& weight, short& style2,
                qint32& colour, bool& italic, bool& underline, bool& ok)
{
    // Clearing the weight makes the dialog open without a weight preference, whatever the caller
    // passed in. After a Cancel the caller finds both values at 0.
    weight = 0;
    style2 = 0;
    ok = false;
    displayFontSelector(name, size, weight, style2, colour, italic, underline, ok);
    if (ok && !name.isEmpty() && apply)
        changeFormFont(prefsWindow, name, size, weight, style2, italic, colour);
}

void changeFormFont(QWidget* prefsWindow, const QString& name, short size, short, short, bool italic, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    for (QWidget* control : prefsControls(prefsWindow)) {
        const ControlKind kind = controlKind(control);
        switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::CommandButton:
        case ControlKind::Label:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Frame:
        case ControlKind::ListBox: break;
        // This continue belongs to the loop, not the switch: images, sliders and unclassified
        // controls keep both their font and their colour.
        default: continue;
        }
        // Weight and underline are never applied.
        QFont f = control->font();
        if (!name.isEmpty())
            f.setFamily(name);
        if (size > 0)
            f.setPointSize(size);
        f.setItalic(italic);
        control->setFont(f);

        switch (kind) {
        case ControlKind::CommandButton: break; // buttons keep the system's button text colour
        case ControlKind::TextBox:
        case ControlKind::ListBox: setTextColour(control, {QPalette::Text}, text); break;
        // Which role paints the shown value depends on the style and on whether the list can be
        // edited, so both are set.
        case ControlKind::ComboBox: setTextColour(control, {QPalette::ButtonText, QPalette::Text}, text); break;
        default: setTextColour(control, {QPalette::WindowText}, text); break;
        }
    }
}

void chooseFont(QWidget* prefsWindow)
{
    const QString procedure = QStringLiteral("btnPrefsFont_Click");
    // Save is enabled before anything is read, so it stays enabled after a Cancel or a settings
    // error too.
    if (QWidget* save = prefsControl(prefsWindow, QStringLiteral("btnSave")))
        save->setEnabled(true);

    WidgetSettings& s = widgetSettings();
    QString name = s.prefsFont;
    short size = 0;
    // The stored values are converted before the dialog opens. If one cannot be used, the error is
    // reported and the procedure ends with the settings and the file as they were.
    if (!toInteger(s.fontSize(), &size)) {
        reportError(ErrorCode::Overflow, procedure, kFormPlanetPrefs);
        return;
    }
    const std::optional<bool> italicSetting = s.fontItalic();
    if (!italicSetting) {
        reportError(ErrorCode::TypeMismatch, procedure, kFormPlanetPrefs);
        return;
    }
    bool italic = *italicSetting;
    const std::optional<double> colourNumber = s.fontColourWhole();
    if (!colourNumber) {
        reportError(ErrorCode::TypeMismatch, procedure, kFormPlanetPrefs);
        return;
    }
    qint32 colour = 0;
    if (!toInteger(*colourNumber, &colour)) {
        reportError(ErrorCode::Overflow, procedure, kFormPlanetPrefs);
        return;
    }
    short weight = 0;
    short style2 = 0;
    bool underline = false;
    bool ok = false;

    changeFont(prefsWindow, true, name, size, weight, style2, colour, italic, underline, ok);

    // Written back whether OK or Cancel, so a Cancel stores the values in their normal form.
    s.prefsFont = name;
    s.setFontSize(size);
    s.setFontItalic(italic);
    s.setFontColour(colour);
    const SettingsLocation& location = settingsLocation();
    // Without an existing file the choice is kept in the settings object only. The lines below
    // read that object's fields, so the setters have to run first.
    if (fileExists(location.file)) {
        writeIniValue(location.section, QStringLiteral("prefsFont"), s.prefsFont, location.file);
        writeIniValue(location.section, QStringLiteral("prefsFontSize"), s.prefsFontSize, location.file);
        writeIniValue(location.section, QStringLiteral("prefsFontItalics"), s.prefsFontItalics, location.file);
        writeIniValue(location.section, QStringLiteral("PrefsFontColour"), s.prefsFontColour, location.file);
    }

    if (name.isEmpty())
        name = QStringLiteral("arial");
    // The font box is set here as well as in changeFormFont, because after a Cancel that function
    // has not run and the box still has to show the stored font.
    if (auto* face = qobject_cast<QLineEdit*>(prefsControl(prefsWindow, QStringLiteral("txtPrefsFont")))) {
        face->setText(name);
        QFont f = face->font();
        f.setFamily(name);
        if (size > 0)
            f.setPointSize(size);
        f.setItalic(italic);
        face->setFont(f);
        setTextColour(face, {QPalette::Text}, colourFromValue(colour));
    }
    if (auto* sizeBox = qobject_cast<QLineEdit*>(prefsControl(prefsWindow, QStringLiteral("txtPrefsFontSize"))))
        sizeBox->setText(QString::number(size));
}
