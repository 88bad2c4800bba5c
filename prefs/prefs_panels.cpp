// The controls of the preferences window, built from tables: the eight tabs, then every panel's
// contents, then the row of buttons under the panels. Positions are twips inside the container.
#include "prefs/preferences_dialog.h"

#include "platform/platform_words.h"
#include "prefs/control_kinds.h"
#include "prefs/link_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVariant>

#include <limits>

namespace {

// One row for each tab, from left to right. The three numbers are the button's left and width and
// the panel's height, in twips. The last button ends at 7695 + 975 = 8670, which is also the
// panels' right edge, 240 + 8430. The array's size is fixed by kPrefsTabCount, so a missing row
// would still compile and leave null names. A null inner name means that the panel holds its
// controls itself.
const PrefsTab kTabs[kPrefsTabCount] = {
    {PrefsPage::General, "fraGeneralButton", "General", "lblGeneral", "imgGeneral", "imgGeneralClicked", "fraGeneral",
     "General", "fraGeneralInner", "general", 240, 930, 3422},
    {PrefsPage::Config, "fraConfigButton", "Config.", "lblConfig", "imgConfig", "imgConfigClicked", "fraConfig",
     "Configuration", "fraConfigInner", "config", 1215, 930, 4852},
    {PrefsPage::Fonts, "fraFontsButton", "Fonts", "lblFonts", "imgFonts", "imgFontsClicked", "fraFonts", "Fonts",
     "fraFontsInner", "font", 2280, 930, 3615},
    {PrefsPage::Sounds, "fraSoundsButton", "Sounds", "lblSounds", "imgSounds", "imgSoundsClicked", "fraSounds",
     "Sounds", "fraSoundsInner", "sounds", 3315, 930, 1965},
    {PrefsPage::Position, "fraPositionButton", "Position", "lblPositionTab", "imgPosition", "imgPositionClicked",
     "fraPosition", "Position", "fraPositionInner", "position", 4410, 930, 7440},
    {PrefsPage::Development, "fraDevelopmentButton", "Development", "lblDevelopment", "imgDevelopment",
     "imgDevelopmentClicked", "fraDevelopment", "Development", "fraDevelopmentInner", "development", 5490, 1065, 6663},
    {PrefsPage::Window, "fraWindowButton", "Window", "lblWindow", "imgWindow", "imgWindowClicked", "fraWindow",
     "Window", "fraWindowInner", "windows", 6615, 975, 6300},
    {PrefsPage::About, "fraAboutButton", "About", "lblAbout", "imgAbout", "imgAboutClicked", "fraAbout", "About",
     nullptr, "about", 7695, 975, 8580},
};

// Tab buttons: every one 1140 high, its caption along the bottom, its two pictures above it.
constexpr int kTabButtonHeight = 1140;
// Down a button, the picture ends at 165 + 600 = 765, and the caption runs from 855 to 1095, 45
// above the bottom edge at 1140.
constexpr int kTabCaptionTop = 855;
constexpr int kTabCaptionHeight = 240;
constexpr int kTabIconTop = 165;
constexpr int kTabIconSize = 600;

// Panels: the inner frame sits below the panel's caption.
constexpr int kPanelWidth = 8430;
// The same margin is left on both sides of the inner frame: 120 + 8190 + 120 = 8430, the panel's
// width.
constexpr int kInnerLeft = 120;
constexpr int kInnerTop = 300;
constexpr int kInnerWidth = 8190;

// Columns inside an inner frame: right-aligned row labels, then the controls and their notes.
constexpr int LW = 2520;   // row label width
// Leaves a gap of 120 after the label column, which ends at 2520.
constexpr int CX = 2640;   // control column
// Brings the right edge R to 8070, 120 short of the inner frame's width of 8190.
constexpr int CW = 5430;   // control column width
constexpr int R = CX + CW; // right edge of the controls
constexpr int H = 330;     // one-line control
// A button is 30 taller than a one-line control, so beside a field it starts 15 higher to share
// its middle: btnPrefsFont stands at 105 and txtPrefsFont at 120.
constexpr int B = 360;     // button
constexpr int L1 = 240;    // note of one line
constexpr int L2 = 480;    // two lines
constexpr int L3 = 720;    // three lines

// Chooses the widget that makeControl builds for a row. A new kind needs its own case there, since
// a kind without one yields nullptr, which buildControls uses at once. A new kind of wrapped label
// must also be named in restoreDesignLayout, which sets the wrapping again.
enum class Make {
    SubFrame,
    Cover,
    Label,
    RowLabel, // right-aligned, vertically centred beside its control
    Note,     // wrapped text
    CentreLabel,
    RightLabel,
    Link,
    Check,
    Combo,
    Text,
    ReadOnlyText,
    Button,
    Slider,
    AboutText,
};

// One row of the controls table. buildControls makes the widget from it and restoreDesignLayout
// places it, so both the first layout and a later reset follow a change made to the row.
struct ControlDef {
    Make make;
    const char* name;
    // Elements of an array share one object name and differ only in this number. It counts from 0,
    // so a control on its own needs -1.
    int index; // element of a control array, -1 for none
    // With nullptr the control stands on the window itself, as the buttons under the panels do.
    const char* parent;
    int left, top, width, height;
    // With nullptr a label starts empty, and restoreDesignLayout leaves alone whatever text it has
    // been given since.
    const char* text;
};

// The height of a note's box is set by hand in its table row and not worked out from the wording.
// This one has 1440, six lines of 240, so a longer text needs a taller box and the rows beneath it
// moved down.
const char kAspectNote[] =
    "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose whether "
    "this widget is hidden by default in either landscape or portrait mode or not at all. This option allows you to "
    "have certain widgets that do not obscure the screen in either landscape or portrait. If you accidentally set it "
    "so you can't find your widget on screen then change the setting here to NONE.";
const char kPercentNote[] =
    "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. If you "
    "want to enable this, disable the options below.";
const char kLockNote[] =
    "Checking this box turns off the ability to drag the program with the mouse. The widget can be locked into a "
    "certain position in either landscape/portrait mode, it ensures that the widget always appears exactly where you "
    "want it to. Using the fields adjacent, you can assign a default x/y position for both Landscape or Portrait "
    "mode. When the widget is locked in place (using the Widget Position Locked option in the Window Tab), this "
    "value is set automatically.";
const char kEditorNote[] =
    "For development only: the path of this widget's source project file, opened by the right-click menu item "
    "\"Edit Widget using...\". It works only when the source code has been unpacked locally and debug is ON.";
const char kFontsNote[] =
    "At the moment the font changes will only affect the preferences screen (that you are now using) as the main "
    "program has no visual text elements that can be adapted to a specific font.";
const char kHidingNote[] =
    "Can also be hidden using the widget's right click menu. Note: if set from the menu it will re-appear "
    "automatically within the number of minutes selected below.";

// Scale marks under the size slider: the first and last at the slider's ends, the others centred
// on their values (5 to 220 over the groove).
constexpr int scaleMark(int value) { return CX + 120 + (value - 5) * (CW - 240) / 215 - 240; }

// Rows are worked through in order, so a frame must come before the controls inside it, as
// fraHiding does before chkWidgetHidden. The order also gives Qt's default Tab key order and puts
// a later sibling on top of an earlier one, so fraScrollbarCover follows txtAboutText. For a scale
// mark such as 50, scaleMark takes 45 * 5190 / 215 = 1086 in whole numbers, which puts its left at
// 2640 + 120 + 1086 - 240 = 3606 and its middle at 3846.
const ControlDef kControls[] = {
    // General
    {Make::RowLabel, "lblGeneralTab", 0, "fraGeneralInner", 0, 180, LW, H, "Auto Start :"},
    {Make::Check, "chkGenStartup", -1, "fraGeneralInner", CX, 180, CW, H, "Run this widget at Windows Startup *"},
    {Make::RowLabel, "lblGeneralTab", 1, "fraGeneralInner", 0, 720, LW, H, "Stamp Functions :"},
    {Make::Check, "chkGaugeFunctions", -1, "fraGeneralInner", CX, 720, CW, H, "Double Click Enabled *"},
    {Make::Note, "lblGeneralTab", 2, "fraGeneralInner", CX, 1080, CW, L2,
     "When checked this box enables the double click functionality. That's it! *"},

    // Configuration
    {Make::RowLabel, "lblConfigTab", 0, "fraConfigInner", 0, 120, LW, H, "Gauge Size :"},
    {Make::Slider, "sliGaugeSize", -1, "fraConfigInner", CX, 120, CW, 450, nullptr},
    {Make::Label, "lblConfigTab", 1, "fraConfigInner", CX, 570, 480, L1, "5"},
    {Make::CentreLabel, "lblConfigTab", 2, "fraConfigInner", scaleMark(50), 570, 480, L1, "50"},
    {Make::CentreLabel, "lblConfigTab", 3, "fraConfigInner", scaleMark(90), 570, 480, L1, "90"},
    {Make::CentreLabel, "lblConfigTab", 4, "fraConfigInner", scaleMark(130), 570, 480, L1, "130"},
    {Make::CentreLabel, "lblConfigTab", 5, "fraConfigInner", scaleMark(180), 570, 480, L1, "180"},
    {Make::RightLabel, "lblConfigTab", 6, "fraConfigInner", R - 780, 570, 780, L1, "220 (%)"},
    {Make::Note, "lblConfigTab", 7, "fraConfigInner", CX, 870, CW, L2,
     "Adjust to a percentage of the original size. You can also use Ctrl+Mousewheel. Immediate. *"},
    {Make::RowLabel, "lblConfigTab", 8, "fraConfigInner", 0, 1470, LW, H, "Mouse Wheel Resize :"},
    {Make::Combo, "cmbScrollWheelDirection", -1, "fraConfigInner", CX, 1470, 1800, H, nullptr},
    {Make::Note, "lblConfigTab", 9, "fraConfigInner", CX, 1860, CW, L2,
     "The scroll-wheel resizing direction can be determined here. The direction chosen causes the image to grow. *"},
    {Make::Check, "chkEnableTooltips", -1, "fraConfigInner", CX, 2490, CW, H, "Enable Tooltips on all Controls"},
    {Make::Check, "chkEnableBalloonTooltips", -1, "fraConfigInner", CX, 2880, CW, H,
     "Enable Balloon Tooltips on all Controls *"},
    {Make::Check, "chkShowTaskbar", -1, "fraConfigInner", CX, 3270, CW, H, "Show Widget in Taskbar"},
    {Make::SubFrame, "fraAllowShutdowns", -1, "fraConfigInner", CX, 3720, CW, 360, nullptr},
    {Make::Label, "lblAllowShutdowns", -1, "fraAllowShutdowns", 0, 60, CW, L1, ""},

    // Fonts
    {Make::RowLabel, "lblFontsTab", 0, "fraFontsInner", 0, 120, LW, H, "Config Window Font:"},
    {Make::ReadOnlyText, "txtPrefsFont", -1, "fraFontsInner", CX, 120, R - 1200 - 120 - CX, H, nullptr},
    {Make::Button, "btnPrefsFont", -1, "fraFontsInner", R - 1200, 105, 1200, B, "Font"},
    {Make::Note, "lblFontsTab", 1, "fraFontsInner", CX, 510, CW, L2,
     "Choose a font to be used for the text in this preferences window alone. *"},
    {Make::RowLabel, "lblFontsTab", 7, "fraFontsInner", 0, 1080, LW, H, "Font Size :"},
    {Make::ReadOnlyText, "txtPrefsFontSize", -1, "fraFontsInner", CX, 1080, 900, H, nullptr},
    {Make::RowLabel, "lblCurrentFontsTab", -1, "fraFontsInner", 4200, 1080, R - 1200 - 120 - 4200, H, "Current font"},
    {Make::ReadOnlyText, "txtPrefsFontCurrentSize", -1, "fraFontsInner", R - 1200, 1080, 1200, H, nullptr},
    {Make::Note, "lblFontsTab", 3, "fraFontsInner", CX, 1470, CW, L1, "The chosen font size *"},
    {Make::Note, "lblFontsTab", 2, "fraFontsInner", CX, 1830, CW, L2,
     "My preferred font for this utility is Centurion Light SF at 8pt size."},
    {Make::Note, "lblFontsTab", 6, "fraFontsInner", CX, 2340, CW, L3, kFontsNote},

    // Sounds
    {Make::RowLabel, "lblSoundsTab", 0, "fraSoundsInner", 0, 120, LW, H, "Audio :"},
    {Make::Check, "chkEnableSounds", -1, "fraSoundsInner", CX, 120, CW, H, "Enable Sounds for the Animations "},
    {Make::Note, "lblSoundsTab", 1, "fraSoundsInner", CX, 510, CW, L2,
     "When checked, this box enables all the sounds used during any animation/interaction with the main program."},

    // Position
    {Make::RowLabel, "lblPosition", 0, "fraPositionInner", 0, 120, LW, H, "Aspect Ratio Hidden Mode :"},
    {Make::Combo, "cmbAspectHidden", -1, "fraPositionInner", CX, 120, 1800, H, nullptr},
    {Make::Note, "lblPosition", 6, "fraPositionInner", CX, 510, CW, 1440, kAspectNote},
    {Make::RowLabel, "lblPosition", 1, "fraPositionInner", 0, 2040, LW, H, "Widget Position by Percent:"},
    {Make::Combo, "cmbWidgetPosition", -1, "fraPositionInner", CX, 2040, 1800, H, nullptr},
    {Make::Note, "lblPosition", 7, "fraPositionInner", CX, 2430, CW, L3, kPercentNote},
    {Make::RowLabel, "lblPosition", 2, "fraPositionInner", 0, 3270, LW, H, "Widget Locked in Landscape:"},
    {Make::Combo, "cmbWidgetLandscape", -1, "fraPositionInner", CX, 3270, 1800, H, nullptr},
    {Make::RowLabel, "lblPosition", 3, "fraPositionInner", 0, 3660, LW, H, "Widget Locked in Portrait:"},
    {Make::Combo, "cmbWidgetPortrait", -1, "fraPositionInner", CX, 3660, 1800, H, nullptr},
    {Make::Check, "chkPreventDragging", -1, "fraPositionInner", CX, 4140, CW, H, "Widget Position Locked. *"},
    {Make::RowLabel, "lblPosition", 4, "fraPositionInner", 0, 4530, LW, H, "Landscape Left X pos :"},
    {Make::Text, "txtLandscapeHoffset", -1, "fraPositionInner", CX, 4530, 1050, H, nullptr},
    {Make::RowLabel, "lblPosition", 5, "fraPositionInner", 3750, 4530, 2220, H, "Landscape Top Y pos :"},
    {Make::Text, "txtLandscapeVoffset", -1, "fraPositionInner", 6090, 4530, 1050, H, nullptr},
    {Make::Label, "lblPosition", 10, "fraPositionInner", 7230, 4530, R - 7230, H, "(px)"},
    {Make::RowLabel, "lblPosition", 8, "fraPositionInner", 0, 4920, LW, H, "Portrait Left X pos :"},
    {Make::Text, "txtPortraitHoffset", -1, "fraPositionInner", CX, 4920, 1050, H, nullptr},
    {Make::RowLabel, "lblPosition", 9, "fraPositionInner", 3750, 4920, 2220, H, "Portrait Top Y pos :"},
    {Make::Text, "txtPortraitYoffset", -1, "fraPositionInner", 6090, 4920, 1050, H, nullptr},
    {Make::Label, "lblPosition", 11, "fraPositionInner", 7230, 4920, R - 7230, H, "(px)"},
    {Make::Note, "lblPosition", 12, "fraPositionInner", CX, 5370, CW, 1620, kLockNote},

    // Development
    {Make::RowLabel, "lblDevelopmentTab", 0, "fraDevelopmentInner", 0, 120, LW, H, "Debug :"},
    {Make::Combo, "cmbDebug", -1, "fraDevelopmentInner", CX, 120, 1800, H, nullptr},
    {Make::Note, "lblDevelopmentTab", 1, "fraDevelopmentInner", CX, 510, CW, L2,
     "Turning on the debugging will provide extra information in the debug window.  *"},
    {Make::RowLabel, "lblDevelopmentTab", 2, "fraDevelopmentInner", 0, 1110, LW, H, "DblClick Command :"},
    {Make::Text, "txtDblClickCommand", -1, "fraDevelopmentInner", CX, 1110, CW, H, nullptr},
    {Make::Note, "lblDevelopmentTab", 3, "fraDevelopmentInner", CX, 1500, CW, L2,
     "Default command to run when the stamp receives a double-click eg %SystemRoot%/system32/ncpa.cpl"},
    {Make::RowLabel, "lblDevelopmentTab", 4, "fraDevelopmentInner", 0, 2100, LW, H, "Open File :"},
    {Make::Text, "txtOpenFile", -1, "fraDevelopmentInner", CX, 2100, CW - 540, H, nullptr},
    {Make::Button, "btnOpenFile", -1, "fraDevelopmentInner", R - 420, 2085, 420, B, "..."},
    {Make::Note, "lblDevelopmentTab", 5, "fraDevelopmentInner", CX, 2490, CW, L1,
     "Shift+double-clicking on the widget image will open this file. "},
    {Make::SubFrame, "fraDefaultEditor", -1, "fraDevelopmentInner", 0, 2850, kInnerWidth, 3240, nullptr},
    {Make::RowLabel, "lblDefaultEditor", -1, "fraDefaultEditor", 0, 120, LW, H, "Default Editor :"},
    {Make::Text, "txtDefaultEditor", -1, "fraDefaultEditor", CX, 120, CW - 540, H, nullptr},
    {Make::Button, "btnDefaultEditor", -1, "fraDefaultEditor", R - 420, 105, 420, B, "..."},
    {Make::Note, "lblDefaultEditorNote", -1, "fraDefaultEditor", CX, 510, CW, 960, kEditorNote},
    {Make::Link, "lblGitHub", -1, "fraDefaultEditor", CX, 1590, CW, L2,
     "Double-click here to visit this widget's source code page on GitHub."},

    // Window
    {Make::RowLabel, "lblWindowTab", 0, "fraWindowInner", 0, 120, LW, H, "Window Level :"},
    {Make::Combo, "cmbWindowLevel", -1, "fraWindowInner", CX, 120, 3300, H, nullptr},
    {Make::Note, "lblWindowTab", 1, "fraWindowInner", CX, 510, CW, L2,
     "This setting controls the relative layering of this widget. You may use it to place it on top of other "
     "windows or underneath. "},
    {Make::RowLabel, "lblWindowTab", 2, "fraWindowInner", 0, 1140, LW, H, "Opacity:"},
    {Make::Slider, "sliOpacity", -1, "fraWindowInner", CX, 1140, CW, 450, nullptr},
    {Make::Label, "lblWindowTab", 3, "fraWindowInner", CX, 1590, 900, L1, "20%"},
    {Make::CentreLabel, "lblWindowTab", 4, "fraWindowInner", CX + CW / 2 - 900, 1590, 1800, L1, "Opacity"},
    {Make::RightLabel, "lblWindowTab", 5, "fraWindowInner", R - 900, 1590, 900, L1, "100%"},
    {Make::Note, "lblWindowTab", 6, "fraWindowInner", CX, 1890, CW, L1, "Set the program transparency level. *"},
    {Make::Check, "chkIgnoreMouse", -1, "fraWindowInner", CX, 2370, CW, H, "Ignore Mouse *"},
    {Make::Note, "lblWindowTab", 7, "fraWindowInner", CX, 2730, CW, L2,
     "Checking this box causes the program to ignore all mouse events except right click menu interactions."},
    {Make::SubFrame, "fraHiding", -1, "fraWindowInner", 0, 3330, kInnerWidth, 2400, nullptr},
    {Make::Check, "chkWidgetHidden", -1, "fraHiding", CX, 120, CW, H, "Hiding Widget *"},
    {Make::Note, "lblWindowTab", 8, "fraHiding", CX, 480, CW, L3, kHidingNote},
    {Make::RowLabel, "lblWindowTab", 9, "fraHiding", 0, 1320, LW, H, "Hiding :"},
    {Make::Combo, "cmbHidingTime", -1, "fraHiding", CX, 1320, 1800, H, nullptr},

    // About: the controls stand in the panel itself.
    {Make::Label, "lblAboutTab", 0, "fraAbout", 195, 420, 1920, L1, "Version"},
    {Make::Label, "lblMajorVersion", -1, "fraAbout", 2160, 420, 300, L1, nullptr},
    {Make::Label, "lblDotDot", -1, "fraAbout", 2460, 420, 900, L1, ".        ."},
    {Make::CentreLabel, "lblMinorVersion", -1, "fraAbout", 2520, 420, 300, L1, nullptr},
    {Make::Label, "lblRevisionNum", -1, "fraAbout", 2880, 420, 300, L1, nullptr},
    {Make::Label, "lblAboutTab", 1, "fraAbout", 195, 780, 1920, L1, "Originator"},
    {Make::Label, "lblAboutTab", 2, "fraAbout", 2160, 780, 4500, L1, "The Kelvo developers, 2025"},
    {Make::Label, "lblAboutTab", 3, "fraAbout", 195, 1140, 1920, L1, "Current Developer"},
    {Make::Label, "lblAboutTab", 4, "fraAbout", 2160, 1140, 4500, L1, "The Kelvo developers, 2026"},
    {Make::Label, "lblAboutTab", 5, "fraAbout", 195, 1500, 1920, L1, "Target"},
    {Make::Label, "lblAboutTab", 6, "fraAbout", 2160, 1500, 4500, L1, "Windows XP, Vista, 7, 8, 10  && 11 + ReactOS"},
    {Make::Label, "lblAboutTab", 7, "fraAbout", 2160, 1740, 4500, L1, "(32bit WoW64)"},
    {Make::Button, "btnDonate", -1, "fraAbout", 6915, 375, 1320, B, "&Donate"},
    {Make::Button, "btnFacebook", -1, "fraAbout", 6915, 795, 1320, B, "&Facebook"},
    {Make::Button, "btnUpdate", -1, "fraAbout", 6915, 1215, 1320, B, "&Update"},
    {Make::Button, "btnAboutDebugInfo", -1, "fraAbout", 6915, 1635, 1320, B, "Debug &Info."},
    {Make::AboutText, "txtAboutText", -1, "fraAbout", 195, 2220, 8040, 6180, nullptr},
    {Make::Cover, "fraScrollbarCover", -1, "fraAbout", 7980, 2235, 240, 6150, nullptr},

    // Under the panels; their tops follow the panel shown.
    {Make::Button, "btnHelp", -1, nullptr, 240, 4722, 1320, B, "Help"},
    {Make::Label, "lblAsterix", -1, nullptr, 1620, 4722, 4335, B,
     "All controls marked with a * take effect immediately."},
    {Make::Check, "chkEnableResizing", -1, nullptr, 1620, 4722, 4335, B, "Enable Corner Resize"},
    {Make::Button, "btnSave", -1, nullptr, 5980, 4722, 1320, B, "&Save"},
    {Make::Button, "btnCancel", -1, nullptr, 7350, 4722, 1320, B, "&Close"},
};

// A label shows "&&" as one ampersand, as label captions do.
QString labelText(const char* text)
{
    // A QLabel without a buddy prints ampersands as they stand, so the doubled one is reduced
    // here: "10  && 11" shows as "10  & 11". This comes after the platform wording, so that a
    // doubled ampersand in the replaced text is reduced too.
    return platform::inPlatformWords(QString::fromUtf8(text)).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QLabel* makeLabel(QWidget* parent, const ControlDef& d, Qt::Alignment align, bool wrap)
{
    // Rows such as lblMajorVersion have no text in the table and begin as empty labels.
    auto* label = new QLabel(labelText(d.text ? d.text : ""), parent);
    label->setAlignment(align);
    label->setWordWrap(wrap);
    return label;
}

// Makes the widget and sets only what its kind decides. The object name, the index and the
// geometry are left to the callers. The parent owns the result, so nobody deletes it separately.
QWidget* makeControl(QWidget* parent, const ControlDef& d)
{
    switch (d.make) {
    case Make::SubFrame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::NoFrame);
        return frame;
    }
    case Make::Cover: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::NoFrame);
        // A plain QFrame lets what lies beneath show through. Filling its background is what lets
        // this one hide the strip of the about text under it, from 7980 to 8220, just inside the
        // text's right edge at 8235.
        frame->setAutoFillBackground(true);
        return frame;
    }
    case Make::Label: return makeLabel(parent, d, Qt::AlignLeft | Qt::AlignVCenter, false);
    case Make::RowLabel: return makeLabel(parent, d, Qt::AlignRight | Qt::AlignVCenter, false);
    // Aligned to the top, so that a note shorter than its box stays close under the control it
    // explains.
    case Make::Note: return makeLabel(parent, d, Qt::AlignLeft | Qt::AlignTop, true);
    case Make::CentreLabel: return makeLabel(parent, d, Qt::AlignHCenter | Qt::AlignVCenter, false);
    case Make::RightLabel: return makeLabel(parent, d, Qt::AlignRight | Qt::AlignVCenter, false);
    case Make::Link: {
        auto* link = new PrefsLinkLabel(labelText(d.text), parent);
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        link->setWordWrap(true);
        return link;
    }
    // The text does not go through labelText, because check boxes and buttons read an ampersand
    // themselves: a single one marks the shortcut letter and a doubled one shows as one.
    case Make::Check: return new QCheckBox(platform::inPlatformWords(QString::fromUtf8(d.text)), parent);
    // The list is left empty here. populatePrefsComboBoxes finds it by its object name and fills
    // it.
    case Make::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        return combo;
    }
    case Make::Text:
    case Make::ReadOnlyText: {
        auto* text = new QLineEdit(parent);
        // Settings are kept whole, however long.
        text->setMaxLength(std::numeric_limits<int>::max());
        // Read-only stops typing but not setText, so reflectSetting can still show the font's name
        // and size in these fields.
        text->setReadOnly(d.make == Make::ReadOnlyText);
        return text;
    }
    case Make::Button: {
        auto* button = new QPushButton(platform::inPlatformWords(QString::fromUtf8(d.text)), parent);
        // Qt makes push buttons in a dialog auto-default, so pressing Enter in a text field could
        // press one of them. Turning that off leaves each button to its own click or shortcut.
        button->setAutoDefault(false);
        return button;
    }
    // The table has no column for a range, so the slider keeps Qt's 0 to 99 until bindControls
    // sets its own.
    case Make::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    }
    case Make::AboutText: {
        auto* text = new QPlainTextEdit(parent);
        text->setReadOnly(true);
        // With the bar always present the text wraps at the same width however long it is, and the
        // strip that fraScrollbarCover lies over stays in place.
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return text; // its text comes with the about file (loadPrefsAboutText)
    }
    }
    // Reached only by a kind that has no case above.
    return nullptr;
}

} // namespace

// Hands out the table itself, not a copy. It lives as long as the program, so the pointer may be
// kept and must not be freed.
const PrefsTab* prefsTabs(int* count)
{
    // A caller that does not need the number of tabs may pass nullptr.
    if (count)
        *count = kPrefsTabCount;
    return kTabs;
}

// Makes every widget of the window and names it, then has restoreDesignLayout place them all. It
// must run once, before bindControls and anything else that looks controls up by name; a second
// run would add a second set under the same names.
void PreferencesDialog::buildControls()
{
    // The tab buttons first, left to right, then the panels in the same order.
    for (const PrefsTab& t : kTabs) {
        // The window owns the button, and the button owns its caption and pictures, so they move
        // and hide with it.
        auto* button = new QFrame(this);
        button->setObjectName(QLatin1String(t.button));
        button->setFrameShape(QFrame::NoFrame);

        auto* caption = new QLabel(QString::fromUtf8(t.caption), button);
        caption->setObjectName(QLatin1String(t.captionLabel));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        // Both pictures are made for every tab and later get the same rectangle, so showing one
        // and hiding the other is enough to change the tab's look.
        for (const char* name : {t.icon, t.iconClicked}) {
            auto* image = new QLabel(button);
            image->setObjectName(QLatin1String(name));
            // Fits the picture to its square of 600 twips, whatever its size in pixels.
            image->setScaledContents(true);
            // A QLabel has no clicked signal. The filter lets the window see the picture's mouse
            // events before the label does.
            image->installEventFilter(this);
        }
        // Every tab starts unchosen. Without this the clicked picture, made second, would lie over
        // the plain one.
        button->findChild<QLabel*>(QLatin1String(t.iconClicked))->hide();
    }
    // By now the tab buttons can be found by name, but the panels and their controls do not exist
    // yet.
    buildTabBar();
    for (const PrefsTab& t : kTabs) {
        auto* panel = new QGroupBox(QString::fromUtf8(t.panelCaption), this);
        panel->setObjectName(QLatin1String(t.panel));
        // The About tab has no inner frame, and its rows in the controls table name fraAbout as
        // their parent.
        if (t.inner) {
            auto* inner = new QFrame(panel);
            inner->setObjectName(QLatin1String(t.inner));
            inner->setFrameShape(QFrame::NoFrame);
        }
    }

    for (const ControlDef& d : kControls) {
        // The search goes through all levels, so a frame nested in an inner frame, such as
        // fraDefaultEditor, is found as well. A parent's name has to be unique in the window,
        // because nothing here tells two of the same name apart.
        QWidget* parent = d.parent ? findChild<QWidget*>(QLatin1String(d.parent)) : this;
        // Stops a debug build when a row names a parent that is misspelt or stands further down
        // the table.
        Q_ASSERT(parent);
        QWidget* control = makeControl(parent, d);
        // This name is the only link between a table row and the code that uses the control.
        // bindControls, populatePrefsComboBoxes and controlSteps all search for it, so renaming a
        // row means changing those too.
        control->setObjectName(QLatin1String(d.name));
        // Only elements of a control array carry the property; 0 is a real index and must pass the
        // test.
        if (d.index >= 0)
            control->setProperty("index", d.index);
    }
    // No position is set above, so the first layout and every later reset take the same path.
    restoreDesignLayout();
}

// Puts positions, sizes, label wrapping and label texts back to what the tables say. It makes
// nothing and may be repeated, but every widget must exist already. Visibility, values and the
// captions of buttons and check boxes are left as they are.
void PreferencesDialog::restoreDesignLayout()
{
    for (const PrefsTab& t : kTabs) {
        auto* button = findChild<QFrame*>(QLatin1String(t.button));
        // The button starts 15 twips, one pixel at 96 dpi, above the window's top edge. Its bottom
        // is then at -15 + 1140 = 1125, 25 above the panels at 1150.
        setControlGeometry(button, t.buttonLeft, -15, t.buttonWidth, kTabButtonHeight);
        // Inside the button's border, which marks the chosen tab.
        setControlGeometry(button->findChild<QLabel*>(QLatin1String(t.captionLabel)), 15, kTabCaptionTop,
                           t.buttonWidth - 30, kTabCaptionHeight);
        // In whole twips, as the design places them: where the room left is odd, the icon sits half
        // a twip nearer the left.
        const int iconLeft = (t.buttonWidth - kTabIconSize) / 2;
        // For a button 930 wide the left comes to (930 - 600) / 2 = 165; for one of 975, 375 / 2
        // is cut to 187. Both pictures get the same place, so the icon does not jump when they are
        // exchanged.
        for (const char* name : {t.icon, t.iconClicked})
            setControlGeometry(button->findChild<QLabel*>(QLatin1String(name)), iconLeft, kTabIconTop, kTabIconSize,
                               kTabIconSize);
        auto* panel = findChild<QGroupBox*>(QLatin1String(t.panel));
        // All panels share one top left corner and differ only in height. General's ends at 1150 +
        // 3422 = 4572, 150 above the design top of the button row, 4722; a taller panel reaches
        // past that, so the row has to be moved for it.
        setControlGeometry(panel, 240, 1150, kPanelWidth, t.fixedHeight);
        // The height leaves the caption's 300 above and a margin of 120 below: for General, 3422 -
        // 300 - 120 = 3002. A row added near a panel's end must fit in this height or the frame
        // cuts it off.
        if (t.inner)
            setControlGeometry(panel->findChild<QFrame*>(QLatin1String(t.inner)), kInnerLeft, kInnerTop, kInnerWidth,
                               t.fixedHeight - kInnerTop - 120);
    }
    for (const ControlDef& d : kControls) {
        // A search by name alone cannot pick one element of an array, hence the index. It starts
        // from the window because an array can be spread over several frames: lblWindowTab 7 is in
        // fraWindowInner and 8 in fraHiding.
        QWidget* control = d.index >= 0 ? prefsControlElement(this, QLatin1String(d.name), d.index)
                                        : findChild<QWidget*>(QLatin1String(d.name));
        // The numbers count from the control's own parent, although the search began at the
        // window.
        setControlGeometry(control, d.left, d.top, d.width, d.height);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // Must agree with makeControl, where notes and links are the two kinds that wrap. A
            // label with a text in its row also loses any wording set since, while one without,
            // such as lblRevisionNum, keeps it.
            label->setWordWrap(d.make == Make::Note || d.make == Make::Link);
            if (d.text)
                label->setText(labelText(d.text));
        }
    }
    // The loop variable is a reference, so the window's own entries are cleared. The panels have
    // just gone back to their fixedHeight, and heights held from an earlier layout no longer
    // apply.
    for (int& height : prefsPanelHeights)
        height = 0;
}

// Points the window's members at the widgets buildControls made, then sets the sliders up and
// hides what is not shown at first. The members are null or unset before this, so code using them
// must run later.
void PreferencesDialog::bindControls()
{
// One name serves as both the member and the object name to search for, so the two must be spelt
// alike. The search also asks for the member's own type: if a row changed from Text to Combo while
// its member stayed a QLineEdit pointer, nothing would be found and the assertion would stop a
// debug build.
#define PLANET_PREFS_BIND(Type, name)                                                                                  \
    name = findChild<decltype(name)>(QStringLiteral(#name));                                                           \
    Q_ASSERT(name);
    PREFERENCES_CONTROLS(PLANET_PREFS_BIND)
#undef PLANET_PREFS_BIND

    for (int i = 0; i < kPrefsTabCount; ++i) {
        // Has to be a reference: its address is kept in tabs, and the address of a local copy
        // would be dead after this pass of the loop.
        const PrefsTab& t = kTabs[i];
        tabs[i].tab = &t;
        tabs[i].button = findChild<QFrame*>(QLatin1String(t.button));
        tabs[i].icon = findChild<QLabel*>(QLatin1String(t.icon));
        tabs[i].iconClicked = findChild<QLabel*>(QLatin1String(t.iconClicked));
        tabs[i].panel = findChild<QGroupBox*>(QLatin1String(t.panel));
    }

    // The range comes before the value, since a new QSlider ends at 99 and would cut 100 down to
    // that. The same 5 and 220 are built into scaleMark and the mark labels, so they change
    // together.
    sliGaugeSize->setRange(5, 220);
    // One tick for every 5 gives 43 steps over the 215 of the range. The page step matches, so
    // Page Up and Page Down move by one tick.
    sliGaugeSize->setTickInterval(5);
    sliGaugeSize->setPageStep(5);
    // The ends match the "20%" and "100%" labels under the slider, and a stored opacity below 20
    // is shown as 20.
    sliOpacity->setRange(20, 100);
    sliOpacity->setTickInterval(5);
    sliOpacity->setPageStep(5);
    // Both sliders stand at 100 until the settings are shown.
    sliGaugeSize->setValue(100);
    // A slider reports a change only when its value differs, so a stored setting of 100 shown
    // later does not run its change handler.
    sliOpacity->setValue(100);

    // The field and its "Current font" label are hidden as a pair; they keep their places in the
    // Fonts panel and can be shown without a new layout.
    txtPrefsFontCurrentSize->hide();
    lblCurrentFontsTab->hide();
    // The check box has exactly the same rectangle as lblAsterix, 1620 across and 4722 down, so
    // only one of the two can be shown at a time. The label is the one seen at first.
    chkEnableResizing->hide();
}
