/*
 * Carries the settings between the WidgetSettings object and the settings file, driven by one
 * table that ties a key's name to its field and default. getToolSettingsFile works out the
 * location and creates the file, readSettingsFile copies a section into the fields, and
 * validateInputs then fills the empty ones, so it has to come after the read. Changes go back key
 * by key through writeSetting and writeIniValue. Reads and writes of key values first run the
 * held-writes hook, so that a waiting value is neither missed by a read nor written over a later
 * one.
 */
#include "settings/settings.h"

#include "base/error_report.h"
#include "base/handed_over.h"
#include "base/numbers.h"
#include "platform/platform.h"
#include "settings/ini_file.h"
#include "settings/settings_location.h"
#include "settings/waiting_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

HandedOver<WidgetSettings> gSettings;

using R = WidgetSettings;

// Every key in the order readSettingsFile reads them; widgetHidden, unhide, formXPos and formYPos
// have readers of their own (see readSettingsFile).
const SettingKey kKeys[] = {
    {"startup", &R::startup, "1"},
    {"gaugeFunctions", &R::gaugeFunctions, "1"},
    {"planetSelection", &R::planetSelection, "0"},
    {"enableTooltips", &R::enableTooltips, "1"},
    {"enableBalloonTooltips", &R::enableBalloonTooltips, "1"},
    {"showTaskbar", &R::showTaskbar, "0"},
    {"gaugeSize", &R::gaugeSize, "25"},
    {"scrollWheelDirection", &R::scrollWheelDirection, "1"},
    {"aspectHidden", &R::aspectHidden, "0"},
    {"widgetPosition", &R::widgetPosition, "0"},
    {"widgetLandscape", &R::widgetLandscape, "0"},
    {"widgetPortrait", &R::widgetPortrait, "0"},
    {"landscapeHoffset", &R::landscapeHoffset, nullptr},
    {"landscapeYoffset", &R::landscapeYoffset, nullptr},
    {"portraitHoffset", &R::portraitHoffset, nullptr},
    {"portraitYoffset", &R::portraitYoffset, nullptr},
    {"vLocationPercPrefValue", &R::vLocationPercPrefValue, nullptr},
    {"hLocationPercPrefValue", &R::hLocationPercPrefValue, nullptr},
    {"prefsFont", &R::prefsFont, "times new roman"},
    {"prefsFontSize", &R::prefsFontSize, "8"},
    {"prefsFontItalics", &R::prefsFontItalics, "false"},
    {"prefsFontColour", &R::prefsFontColour, "0"},
    {"enableSounds", &R::enableSounds, "1"},
    {"debug", &R::debug, "0"},
    {"dblClickCommand", &R::dblClickCommand, nullptr},
    {"openFile", &R::openFile, nullptr},
    {"defaultEditor", &R::defaultEditor, nullptr},
    {"maximiseFormX", &R::maximiseFormX, nullptr},
    {"maximiseFormY", &R::maximiseFormY, nullptr},
    {"lastSelectedTab", &R::lastSelectedTab, "general"},
    {"skinTheme", &R::skinTheme, "dark"},
    {"windowLevel", &R::windowLevel, "1"},
    {"preventDragging", &R::preventDragging, "0"},
    {"opacity", &R::opacity, "100"},
    {"widgetHidden", &R::widgetHidden, "0"},
    {"hidingTime", &R::hidingTime, "0"},
    {"ignoreMouse", &R::ignoreMouse, "0"},
    {"firstTimeRun", &R::firstTimeRun, "true"},
    {"unhide", &R::unhide, nullptr},
    {"formXPos", &R::formXPos, nullptr},
    {"formYPos", &R::formYPos, nullptr},
};
// Taken from the table, so a new row needs no second edit.
constexpr int kKeyCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

// Null until setHeldWritesFlush is called, and then writeHeldWrites does nothing. A hook that
// saves through writeIniValue or writeSetting comes back into writeHeldWrites, so it must cope
// with being called again while it runs.
HeldWritesFlush gHeldWritesFlush = nullptr;

void writeHeldWrites()
{
    if (gHeldWritesFlush)
        gHeldWritesFlush();
}

// False for the keys that the general loop must not fill from the file; apart from widgetHidden,
// which is reset there, their fields keep what they held before the read.
bool readAtStart(const SettingKey& k)
{
    const QLatin1String name(k.name);
    return name != QLatin1String("widgetHidden") && name != QLatin1String("unhide") && name != QLatin1String("formXPos")
        && name != QLatin1String("formYPos");
}

QString pathJoin(const QString& folder, const QString& name) { return folder + platform::folders().separator() + name; }

// Values are kept as bytes: the file may hold text another program wrote in an 8-bit code page.
// Valid UTF-8 reads as text; any other byte becomes one of U+DC80..U+DCFF, which no text holds,
// and turns back into the same byte when written, so a value read and written back is unchanged.
QString textFromFile(const QByteArray& bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar c = uchar(bytes.at(i));
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so
        // three; 0xF0 >> 3 is 0x1E, so four. A continuation byte such as 0xA9 fits none and gives
        // 0.
        const qsizetype length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The minimum keeps the view inside the buffer when the text ends in mid-sequence; the
        // size test below then turns the cut sequence down.
        const QByteArrayView sequence(bytes.constData() + i, std::min(length, bytes.size() - i));
        if (length > 0 && sequence.size() == length && sequence.isValidUtf8()) {
            text += QString::fromUtf8(sequence);
            i += length;
        } else {
            // Only this one byte is escaped and the scan goes on at the next, so valid text after
            // it is still found. ASCII took the branch above, so c is at least 0x80: 0xE9 becomes
            // U+DCE9.
            text += QChar(char16_t(0xDC00 + c));
            ++i;
        }
    }
    return text;
}

QByteArray textToFile(const QString& text)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // After a high surrogate the unit is half of a real character, not an escape. U+1F480 is
        // the pair D83D DC80; without this test its second half would be written as the byte 0x80.
        const bool escaped = u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && text.at(i - 1).isHighSurrogate());
        if (!escaped)
            continue;
        // The ordinary text since the last escape is encoded as one run, which keeps surrogate
        // pairs whole; two escapes in a row just give an empty run.
        bytes += QStringView(text).mid(from, i - from).toUtf8();
        bytes += char(u - 0xDC00);
        from = i + 1;
    }
    return bytes + QStringView(text).mid(from).toUtf8();
}
} // namespace

WidgetSettings& widgetSettings() { return gSettings.get(); }

void setWidgetSettings(WidgetSettings* settings) { gSettings.set(settings); }

// Changes the field only; the file keeps the old size until the key is written.
void WidgetSettings::setZoomPercent(double percent) { gaugeSize = formatDouble(percent); }

// The font dialog writes the words with a capital.
void WidgetSettings::setFontItalic(bool italic)
{
    prefsFontItalics = italic ? QStringLiteral("True") : QStringLiteral("False");
}

void WidgetSettings::setPlanetPosition(float left, float top)
{
    maximiseFormX = settingtext::fromFormPosition(left);
    maximiseFormY = settingtext::fromFormPosition(top);
}

bool WidgetSettings::setPrefsPosition(float left, float top)
{
    const QString x = formatSingle(left);
    const QString y = formatSingle(top);
    // Compares the formatted texts, so a move too small to show in them counts as none. False
    // tells the caller that there is nothing new to save.
    if (x == formXPos && y == formYPos)
        return false;
    formXPos = x;
    formYPos = y;
    return true;
}

void setHeldWritesFlush(HeldWritesFlush flush) { gHeldWritesFlush = flush; }

const SettingKey* settingKeys(int* count)
{
    if (count)
        *count = kKeyCount;
    return kKeys;
}

// Ignores letter case, as the INI reader does for names. The pointer leads into the constant table
// and stays valid; an unknown name gives null.
const SettingKey* findSettingKey(const QString& name)
{
    for (const SettingKey& k : kKeys)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString fSpecialFolder(int folder)
{
    if (folder != CSIDL_APPDATA)
        return QString();
    QString path = platform::folders().appDataFolder();
    const QString sep = platform::folders().separator();
    // pathJoin adds a separator of its own, so one at the end is dropped. The size test keeps a
    // root folder such as "/" from becoming empty.
    if (path.endsWith(sep) && path.size() > 1)
        path.chop(1);
    return path;
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // QFileInfo follows links, so a link whose target is gone counts as missing; a folder of that
    // name does not count as a file.
    return info.exists() && !info.isDir();
}

bool folderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isDir();
}

void getToolSettingsFile()
{
    // The product name carries a leading backslash for the section name; the folder takes the bare name.
    SettingsLocation& location = settingsLocation();
    const QString product = location.productName.startsWith(QLatin1Char('\\')) ? location.productName.mid(1)
                                                                               : location.productName;
    // Both paths are set before anything is created, so they are known to later calls even when
    // creation fails below.
    location.dir = pathJoin(fSpecialFolder(CSIDL_APPDATA), product);
    location.file = pathJoin(location.dir, QStringLiteral("settings.ini"));

    if (!folderExists(location.dir)) {
        // mkdir makes one level only: the application data folder must already be there, or this
        // fails and is reported.
        if (!QDir().mkdir(location.dir)) {
            reportError(int(ErrorCode::PathNotFound),
                        errorDescription(ErrorCode::PathNotFound) + QStringLiteral(": ")
                            + QDir::toNativeSeparators(location.dir),
                        QStringLiteral("getToolSettingsFile"), QStringLiteral("Form modMain"));
            return;
        }
    }
    if (!fileExists(location.file)) {
        QFile file(location.file);
        // NewOnly makes the open fail if another process created the file after the check above;
        // WriteOnly alone would empty that file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reportError(int(ErrorCode::PathFileAccess),
                        errorDescription(ErrorCode::PathFileAccess) + QStringLiteral(": ")
                            + QDir::toNativeSeparators(location.file),
                        QStringLiteral("getToolSettingsFile"), QStringLiteral("Form modMain"));
            return;
        }
    }
}

void readSettingsFile(const QString& section, const QString& file)
{
    writeHeldWrites();
    // A missing file leaves every field as it was, widgetHidden included.
    if (!fileExists(file))
        return;
    if (!QFileInfo(file).isReadable()) {
        reportError(int(ErrorCode::PermissionDenied),
                    errorDescription(ErrorCode::PermissionDenied) + QStringLiteral(": ")
                        + QDir::toNativeSeparators(file),
                    QStringLiteral("readSettingsFile"), QStringLiteral("Module common2"));
        return;
    }
    // One read of the file for the whole batch.
    QString problem;
    const QHash<QByteArray, QByteArray> values = readSectionAsSaved(file, section.toUtf8(), &problem);
    // A problem is reported but does not end the read: ini::readSection, for one, names a problem
    // for a UTF-16 file and still returns its values.
    if (!problem.isEmpty())
        reportError(int(ErrorCode::PathFileAccess),
                    errorDescription(ErrorCode::PathFileAccess) + QStringLiteral(": ") + QDir::toNativeSeparators(file)
                        + QStringLiteral(" (") + problem + QLatin1Char(')'),
                    QStringLiteral("readSettingsFile"), QStringLiteral("Module common2"));
    for (const SettingKey& k : kKeys) {
        if (QLatin1String(k.name) == QLatin1String("widgetHidden")) {
            // The saved state is not taken over: after a read the widget counts as not hidden,
            // whatever the file says.
            widgetSettings().widgetHidden = QStringLiteral("0");
            continue;
        }
        if (!readAtStart(k))
            continue;
        // Names are looked up in lower case, the form in which ini::Document::section keeps them.
        // A key that is not in the file gives empty text and replaces the field's old value; for
        // gaugeSize, validateInputs then turns it into "25".
        widgetSettings().*k.field = textFromFile(values.value(QByteArray(k.name).toLower()));
    }
}

void validateInputs()
{
    // Only empty text is replaced; a value that makes no sense stays. Keys with a null default may
    // remain empty, which numberIfSet reports as no number.
    for (const SettingKey& k : kKeys)
        if (k.defaultValue && (widgetSettings().*k.field).isEmpty())
            widgetSettings().*k.field = QString::fromLatin1(k.defaultValue);
}

QString readIniValue(const QString& section, const QString& key, const QString& file)
{
    writeHeldWrites();
    // A missing key and an empty value both come back as empty text.
    return textFromFile(readValueAsSaved(file, section.toUtf8(), key.toUtf8()));
}

bool writeIniValue(const QString& section, const QString& key, const QString& value, const QString& file)
{
    // Writes reach the file in the order they were made.
    writeHeldWrites();
    if (file.isEmpty())
        return false;
    const QByteArray bytes = textToFile(value);
    // An empty value still passes a pointer, so it differs from a removal, which passes null.
    return saveSettingValue(file, section.toUtf8(), key.toUtf8(), &bytes);
}

bool removeIniValue(const QString& section, const QString& key, const QString& file)
{
    writeHeldWrites();
    if (file.isEmpty())
        return false;
    return saveSettingValue(file, section.toUtf8(), key.toUtf8(), nullptr);
}

// Saves the field as it stands at the time of the call. False can mean an unknown key, a location
// that getToolSettingsFile has not filled yet, or a failed write.
bool writeSetting(const char* key)
{
    const SettingKey* k = findSettingKey(QLatin1String(key));
    if (!k)
        return false;
    const SettingsLocation& location = settingsLocation();
    return writeIniValue(location.section, QLatin1String(key), widgetSettings().*k->field, location.file);
}
