/*
 * Supplies the tooltip texts as one constant table, a row for each control or element of a control
 * array. setPrefsTooltips asks for the table and its length, walks the rows from first to last and
 * finds each control by name. A row whose control isn't found is skipped, so the table may name
 * controls that have not been built. Nothing here changes at run time: switching tooltips on or
 * off only alters what the walk does with each row.
 */
#include "prefs/tooltip_table.h"

namespace {

// Shared by three rows: the two pictures of the tab and its label. Only the label's row is marked
// to keep its tooltip when tooltips are off, so the pictures lose this text and the label doesn't.
const char kWindowTab[] = "Opens the Window tab";
// Used by element 6 of lblPosition alone, in a row that keeps its tooltip when tooltips are off.
// The compiler joins the pieces with nothing between them, so each piece but the last has to end
// in its own space.
const char kPositionNote[] =
    "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose whether "
    "this planet widget is hidden by default in either landscape or portrait mode or not at all. This option allows "
    "you to have certain widgets that do not obscure the screen in either landscape or portrait. If you accidentally "
    "set it so you can't find your widget on screen then change the setting here to NONE.";
const char kLandscapeOffset[] = "Field to hold the horizontal offset for the widget position in landscape mode.";
// Shared by the size field and by element 7 of lblFontsTab, so an edit here changes both tooltips.
const char kFontSize[] = "Choose a font size that fits the text boxes";
// Goes to elements 0, 1, 2 and 6 of lblFontsTab, while element 7 has the size text above. Elements
// with no row, such as 3, are never touched by setPrefsTooltips.
const char kFontAdvice[] =
    "We suggest Centurion Light SF at 8pt, a face you will find in the program's own folder, ready to install.";
// Shared by the field that shows the current size and the label lblCurrentFontsTab, both looked up
// as single controls.
const char kCurrentSize[] = "Disabled for manual input. Shows the current font size when form resizing is enabled.";

// The names must match the controls exactly: a misspelled one raises no error, its tooltip is just
// missing. An element of 0 or more looks up a member of a control array, so {"lblFontsTab", 7,
// ...} is element 7, while -1 looks up a control by name alone. Row order matters only if two rows
// name the same control and element, where the later text would replace the earlier. A row ending
// in true is left alone when tooltips are off, which keeps a text already set but doesn't set one.
const PrefsTooltip kTooltips[] = {
    {"imgConfig", -1, "Opens the configuration tab", false},
    {"imgConfigClicked", -1, "Opens the configuration tab", false},
    {"imgDevelopment", -1, "Opens the Development tab", false},
    {"imgDevelopmentClicked", -1, "Opens the Development tab", false},
    {"imgPosition", -1, "Opens the Position tab", false},
    {"imgPositionClicked", -1, "Opens the Position tab", false},
    {"btnSave", -1, "Save the changes you have made to the preferences", false},
    {"btnHelp", -1, "Open the help utility", false},
    {"imgSounds", -1, "Opens the Sounds tab", false},
    {"imgSoundsClicked", -1, "Opens the Sounds tab", false},
    {"btnCancel", -1, "Close the utility", false},
    {"imgWindow", -1, kWindowTab, false},
    {"imgWindowClicked", -1, kWindowTab, false},
    {"lblWindow", -1, kWindowTab, true},
    {"imgFonts", -1, "Opens the Fonts tab", false},
    {"imgFontsClicked", -1, "Opens the Fonts tab", false},
    {"imgGeneral", -1, "Opens the general tab", false},
    {"imgGeneralClicked", -1, "Opens the general tab", false},
    {"lblPosition", 6, kPositionNote, true},
    {"chkGenStartup", -1, "Check this box to enable the automatic start of the program when Windows is started.",
     false},
    {"chkGaugeFunctions", -1, "When checked this box enables any functionality. Any adjustment takes place instantly. ",
     false},
    {"txtPortraitYoffset", -1, "Field to hold the vertical offset for the widget position in portrait mode.", false},
    {"txtPortraitHoffset", -1, "Field to hold the horizontal offset for the widget position in portrait mode.", false},
    {"txtLandscapeVoffset", -1, kLandscapeOffset, false},
    {"txtLandscapeHoffset", -1, kLandscapeOffset, false},
    {"cmbWidgetLandscape", -1,
     "The widget can be locked into landscape mode, it ensures that the widget always appears where you want it to. "
     "Using the fields below, you can assign a default x/y position for Landscape mode. ",
     false},
    {"cmbWidgetPortrait", -1,
     "The widget can be locked into portrait mode, it ensures that the widget always appears where you want it to. "
     "Using the fields below, you can assign a default x/y position for portrait mode. ",
     false},
    {"cmbWidgetPosition", -1,
     "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. If you "
     "want to enable this, disable the options below.",
     false},
    {"cmbAspectHidden", -1,
     " Here you can choose whether the widget is hidden by default in either landscape or portrait mode or not at "
     "all. This allows you to have certain widgets that do not obscure the screen in one mode or another. If you "
     "accidentally set it so you can't find it on screen then change the setting here to none.",
     false},
    {"chkEnableSounds", -1,
     "Check this box to enable or disable all of the sounds used during any animation on the main screen.", false},
    {"btnDefaultEditor", -1,
     "Picks the project file that the program's source is edited with; the source code must be unpacked on this "
     "computer for it to work.",
     false},
    {"txtDblClickCommand", -1, "Enter a Windows command for the gauge to operate when double-clicked.", false},
    {"btnOpenFile", -1, "Click to select a particular file for the gauge to run or open when double-clicked.", false},
    {"txtOpenFile", -1, "Enter a particular file for the gauge to run or open when double-clicked.", false},
    {"cmbDebug", -1, "Choose to set debug mode.", false},
    {"btnPrefsFont", -1, "The Font Selector.", false},
    {"txtPrefsFont", -1,
     "Disabled for manual input. Choose a font via the font selector to be used only for this preferences window",
     false},
    {"txtPrefsFontSize", -1, kFontSize, false},
    {"lblFontsTab", 7, kFontSize, false},
    {"cmbWindowLevel", -1,
     "You can determine the window position here. Set to bottom to keep the widget below other windows.", false},
    {"cmbHidingTime", -1, ".", false},
    {"chkEnableResizing", -1, "Provides an alternative method of supporting high DPI screens.", false},
    {"chkPreventDragging", -1,
     "Checking this box turns off the ability to drag the program with the mouse. The locking in position effect "
     "takes place instantly.",
     false},
    {"chkIgnoreMouse", -1, "Checking this box causes the program to ignore all mouse events.", false},
    {"sliOpacity", -1, "Set the transparency of the program. Any change in opacity takes place instantly.", false},
    {"cmbScrollWheelDirection", -1,
     "To change the direction of the mouse scroll wheel when resiziing the planet gauge.", false},
    {"chkEnableBalloonTooltips", -1,
     "Check the box to enable larger balloon tooltips for all controls on the main program", false},
    {"chkShowTaskbar", -1, "Check the box to show the widget in the taskbar", false},
    {"chkEnableTooltips", -1, "Check the box to enable tooltips for all controls on the main program", false},
    {"sliGaugeSize", -1,
     "Adjust to a percentage of the original size. Any adjustment in size takes place instantly (you can also use "
     "Ctrl+Mousewheel hovering over the planet itself).",
     false},
    {"btnFacebook", -1, "This will link you to the our program users Group.", false},
    {"imgAbout", -1, "Opens the About tab", false},
    {"btnAboutDebugInfo", -1, "This gives access to the debugging tool", false},
    {"btnDonate", -1, "Buy me a Kofi! This button opens a browser window and connects to Kofi donation page", false},
    {"btnUpdate", -1, "Here you can visit the update location where you can download new versions of the programs.",
     false},
    {"lblFontsTab", 0, kFontAdvice, false},
    {"lblFontsTab", 1, kFontAdvice, false},
    {"lblFontsTab", 2, kFontAdvice, false},
    {"lblFontsTab", 6, kFontAdvice, false},
    {"txtPrefsFontCurrentSize", -1, kCurrentSize, false},
    {"lblCurrentFontsTab", -1, kCurrentSize, false},
};

} // namespace

// The array is private to this source file, so its length can't be worked out elsewhere and is
// handed out together with the pointer.
const PrefsTooltip* prefsTooltipTable(int* count)
{
    // Worked out from the array itself, so an added or removed row needs no other change. A caller
    // that passes null gets the table without its length.
    if (count)
        *count = int(sizeof(kTooltips) / sizeof(kTooltips[0]));
    // Points at the first row of static data, valid for the whole run of the program. The caller
    // must not free it or read past the count.
    return kTooltips;
}
