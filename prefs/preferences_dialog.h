#pragma once
// The preferences window: every setting of the widget on eight tabs, with its opening sequence,
// change handlers, saving, layout and corner resizing. Lengths the window keeps are in twips.
#include "prefs/shaded_window.h"
#include "settings/setting_values.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <QHash>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class PrefsStyle;
class PrefsTabBar;
class ScreenFit;
class QTimer;
struct WidgetSettings;

// The controls the window's code works with, each an object named as the control it is.
#define PREFERENCES_CONTROLS(X)                                                                                        \
    X(QCheckBox, chkGenStartup)                                                                                        \
    X(QCheckBox, chkGaugeFunctions)                                                                                    \
    X(QCheckBox, chkEnableTooltips)                                                                                    \
    X(QCheckBox, chkEnableBalloonTooltips)                                                                             \
    X(QCheckBox, chkShowTaskbar)                                                                                       \
    X(QCheckBox, chkPreventDragging)                                                                                   \
    X(QCheckBox, chkEnableSounds)                                                                                      \
    X(QCheckBox, chkIgnoreMouse)                                                                                       \
    X(QCheckBox, chkWidgetHidden)                                                                                      \
    X(QCheckBox, chkEnableResizing)                                                                                    \
    X(QComboBox, cmbScrollWheelDirection)                                                                              \
    X(QComboBox, cmbAspectHidden)                                                                                      \
    X(QComboBox, cmbWidgetPosition)                                                                                    \
    X(QComboBox, cmbWidgetLandscape)                                                                                   \
    X(QComboBox, cmbWidgetPortrait)                                                                                    \
    X(QComboBox, cmbDebug)                                                                                             \
    X(QComboBox, cmbWindowLevel)                                                                                       \
    X(QComboBox, cmbHidingTime)                                                                                        \
    X(QSlider, sliGaugeSize)                                                                                           \
    X(QSlider, sliOpacity)                                                                                             \
    X(QLineEdit, txtLandscapeHoffset)                                                                                  \
    X(QLineEdit, txtLandscapeVoffset)                                                                                  \
    X(QLineEdit, txtPortraitHoffset)                                                                                   \
    X(QLineEdit, txtPortraitYoffset)                                                                                   \
    X(QLineEdit, txtDblClickCommand)                                                                                   \
    X(QLineEdit, txtOpenFile)                                                                                          \
    X(QLineEdit, txtDefaultEditor)                                                                                     \
    X(QLineEdit, txtPrefsFont)                                                                                         \
    X(QLineEdit, txtPrefsFontSize)                                                                                     \
    X(QLineEdit, txtPrefsFontCurrentSize)                                                                              \
    X(QPlainTextEdit, txtAboutText)                                                                                    \
    X(QPushButton, btnSave)                                                                                            \
    X(QPushButton, btnCancel)                                                                                          \
    X(QPushButton, btnHelp)                                                                                            \
    X(QPushButton, btnOpenFile)                                                                                        \
    X(QPushButton, btnDefaultEditor)                                                                                   \
    X(QPushButton, btnPrefsFont)                                                                                       \
    X(QPushButton, btnDonate)                                                                                          \
    X(QPushButton, btnFacebook)                                                                                        \
    X(QPushButton, btnUpdate)                                                                                          \
    X(QPushButton, btnAboutDebugInfo)                                                                                  \
    X(QLabel, lblAsterix)                                                                                              \
    X(QLabel, lblGitHub)                                                                                               \
    X(QLabel, lblMajorVersion)                                                                                         \
    X(QLabel, lblMinorVersion)                                                                                         \
    X(QLabel, lblRevisionNum)                                                                                          \
    X(QLabel, lblDotDot)                                                                                               \
    X(QLabel, lblCurrentFontsTab)                                                                                      \
    X(QLabel, lblDefaultEditor)                                                                                        \
    X(QLabel, lblDefaultEditorNote)                                                                                    \
    X(QFrame, fraScrollbarCover)                                                                                       \
    X(QFrame, fraDefaultEditor)                                                                                        \
    X(QFrame, fraHiding)                                                                                               \
    X(QFrame, fraAllowShutdowns)

// One tab: its key, its button with caption and two pictures, its panel, and its layout values.
struct PrefsTab {
    PrefsPage page;           // the tab's page, as lastSelectedTab names it
    const char* button;       // tab button frame
    const char* caption;      // button caption
    const char* captionLabel; // the label showing it
    const char* icon;
    const char* iconClicked;
    const char* panel;
    const char* panelCaption;
    const char* inner; // inner frame holding the controls; nullptr: the panel holds them
    const char* stem;  // icon file stem
    int buttonLeft;    // twips
    int buttonWidth;   // twips
    int fixedHeight;   // panel height while corner resizing is off, twips
};
// The eight tabs in their left-to-right order.
const PrefsTab* prefsTabs(int* count);
constexpr int kPrefsTabCount = 8;

// The controls of one tab, found by the names of its row.
struct TabControls {
    const PrefsTab* tab = nullptr;
    QFrame* button = nullptr;
    QLabel* icon = nullptr;
    QLabel* iconClicked = nullptr;
    QGroupBox* panel = nullptr;
};

// One control's recorded geometry and font size, the base proportional resizing scales from.
struct ControlPosition {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    float FontSize = 0;
};

class PreferencesDialog : public QWidget, public ShadedWindow {
    Q_OBJECT
public:
    PreferencesDialog();
    ~PreferencesDialog() override;

#define PREFERENCES_DECLARE(Type, name) Type* name = nullptr;
    PREFERENCES_CONTROLS(PREFERENCES_DECLARE)
#undef PREFERENCES_DECLARE
    TabControls tabs[kPrefsTabCount];
    // The row of tabs as one control for the keyboard and assistive technology.
    PrefsTabBar* tabBar = nullptr;
    QTimer* positionTimer = nullptr;
    PrefsStyle* prefsStyle = nullptr;

    // Window state, reset by the opening sequence.
    bool prefsLoaded = false;
    bool prefsResizingEnabled = false;
    int prefsStoredHeight = 0; // twips
    int prefsIconSize = 600;
    // True while adjustPrefsControls puts the settings into the controls: the change handlers
    // that run then only keep the window's own controls in step (Save, greyed controls, the
    // offset fields) and leave every setting and the widget as they are.
    bool prefsShowingSettings = false;
    QVector<ControlPosition> prefsControlPositions;
    float prefsBaseScaleWidth = 0;
    float prefsBaseScaleHeight = 0;

    // Opening and closing.
    void runOpeningSequence();
    bool isShownNormally() const;
    void populatePrefsComboBoxes();
    void adjustPrefsControls();
    void showLastTab();
    void showTab(PrefsPage page, QLabel* icon, QLabel* iconClicked, QGroupBox* panel, QFrame* button);
    void loadPrefsAboutText();
    // The user's switch to a tab, by a click on its picture or from the keyboard.
    void selectTab(int index);
    // The tab whose panel is shown, -1 for none.
    int shownTab() const;
    void cancel();
    void closeDown();
    // Unloads the window: closeDown, then it is destroyed once the current event is over.
    void unload();
    bool isUnloaded() const { return unloaded_; }

    // Change handlers.
    void showTaskbarToggled();
    void functionsToggled();
    void startupToggled();
    void tooltipsToggled();
    void balloonTooltipsToggled();
    void soundsToggled();
    void ignoreMouseToggled();
    void preventDraggingToggled();
    void widgetHiddenToggled();
    void aspectHiddenChosen();
    void debugChosen();
    void hidingTimeChosen();
    void wheelDirectionChosen();
    void landscapeChosen();
    void portraitChosen();
    void positionChosen();
    void windowLevelChosen();
    void sizeSliderMoved();
    void opacitySliderMoved();
    void opacitySliderClicked();
    void dblClickCommandEdited();
    void defaultEditorEdited();
    void landscapeHoffsetEdited();
    void landscapeVoffsetEdited();
    void openFileEdited();
    void portraitHoffsetEdited();
    void portraitYoffsetEdited();
    void fontEdited();

    // Buttons.
    void save();
    void pickOpenFile();
    void pickDefaultEditor();
    void openHelp();
    void showDebugInfo();
    void donate();
    void openFacebook();
    void checkForUpdate();
    void openSourcePage();

    // Layout and corner resizing.
    void positionFramesAndButtons();
    void setPanelHeights();
    void clearBorderStyle();
    void layOutForSize();
    void resizingToggled();
    // Shows a fresh window where the one whose corner resizing was turned off stood.
    void showInPlaceOfResized();
    void recordControlPositions();
    void scaleControls();
    // Lays the scroll-bar cover over the about text's scroll bar at the window's scale.
    void coverScrollBar(double scale);
    void loadHigherResImages();
    void setIconImages(const QString& shade) override;
    // Gives every caption the room it needs at the window's font (opening, after a font change).
    void fitCaptions();
    void refitCaptions();
    // Puts every control back where the window's design has it.
    void restoreDesignLayout();
    // Panel heights after fitting the captions, twips (0: the design height).
    int prefsPanelHeights[kPrefsTabCount] = {};

    // Work whose result nobody sees before the window is first shown (decoding the tab pictures,
    // laying out the about text, measuring text in the window's fonts) waits until then: done
    // just before it first shows, at once after that. A window loaded hidden at start costs
    // its controls, not their pictures and fonts.
    void whenShown(std::function<void()> work);
    bool shownOnce() const { return shownOnce_; }

    // The window's outer and inner sizes in twips, as the layout rules read and set them.
    int formWidth() const;
    int formHeight() const;
    int formScaleWidth() const;
    int formScaleHeight() const;
    void setFormWidth(int twips);
    void setFormHeight(int twips);
    // The title bar's maximise button, offered only while corner resizing is on.
    void offerMaximise(bool offered);
    // Pixels the window manager's frame adds across and down.
    int horizontalFrame() const;
    int verticalFrame() const;

    // Twips of a control relative to its container.
    static int controlLeft(const QWidget* w);
    static int controlTop(const QWidget* w);
    static int controlWidth(const QWidget* w);
    static int controlHeight(const QWidget* w);
    static void setControlGeometry(QWidget* w, double left, double top, double width, double height);

signals:
    // Corner resizing was turned off: the window is to be replaced by a fresh one at the design
    // geometry (showInPlaceOfResized), as only its maker can.
    void freshWindowWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void bindControls();
    void buildTabBar();
    void buildKeyboardAccess();
    QPoint keyboardMenuPosition() const;
    void connectHandlers();
    void showVersionNumbers();
    void placeVersionNumbers();
    void applyStoredHeight();
    void noteFrameChange();
    void pickFile(QLineEdit* field, const char* procedure);
    void fillLockedOffsets(bool clear);
    // False, after the report naming the procedure, when there is no planet widget.
    bool widgetAvailable(const char* procedure) const;
    // Steps of adjustPrefsControls that are more than a value into a control; false stops it.
    bool applyStoredFont();
    bool showSampledPosition();
    // Which setting each control shows and Save copies back, in the order the settings are
    // shown; a row without a control runs a step of its own.
    struct ControlStep {
        int step;
        const char* control;
        QString WidgetSettings::*setting;
        bool (PreferencesDialog::*special)();
    };
    static const std::vector<ControlStep>& controlSteps();
    bool reflectSetting(QWidget* control, const QString& value, int step);

    void runShownWork();

    bool unloaded_ = false;
    bool inResize_ = false;
    bool switchingTab_ = false;
    bool shownOnce_ = false;
    std::vector<std::function<void()>> untilShown_;
    // The tab pictures chosen while the window was never shown, by the image that shows them.
    QHash<QLabel*, QString> pendingPictures_;
    QSize frameExtra_; // outer minus inner size last seen, pixels
    ScreenFit* screenFit_ = nullptr;
    QPoint shownAt_; // where the inside of the window was placed when it was last shown
};

// A text file's contents into a text box (the about text).
void LoadFileToTB(QPlainTextEdit* textBox, const QString& path, bool append);
// The text LoadFileToTB would put into a text box; false when the file is missing or cannot be
// read (reported).
bool readTextForTB(const QString& path, QString* text);
// The text before the last path separator, or empty text.
QString fGetDirectory(const QString& path);
// The open-file dialog; leaves result unchanged when the user cancels.
void selectFileTarget(const QString& currentPath, QString& result);
