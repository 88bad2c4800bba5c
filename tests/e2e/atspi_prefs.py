#!/usr/bin/python3
"""Reads the running widget's accessibility tree over AT-SPI, as a screen reader does, and types
with xdotool: every focusable control of the preferences window has a name and a sensible role,
the eight tabs are page tabs, keys switch tabs (AT-SPI's selected state and lastSelectedTab in the
settings file agree), Return presses Save and Close, and the widget's menu opens from the keyboard.

Arguments: the widget's process id, its settings file, the planet window's X id."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
SETTINGS = sys.argv[2]
PLANET_WINDOW = sys.argv[3]

TABS = ["General", "Config.", "Fonts", "Sounds", "Position", "Development", "Window", "About"]
SENSIBLE_ROLES = {"page tab list", "page tab", "check box", "slider", "combo box", "text", "push button", "link"}

# Every control the keyboard reaches, on all eight panels: role, name, and the label that names it
# - for a check box, which says its own caption, the row label that describes it.
CONTROLS = [
    ("page tab list", "Preferences tabs", None),
    *[("page tab", caption, None) for caption in TABS],
    # General
    ("check box", "Run this widget at Login *", "Auto Start :"),
    ("check box", "Double Click Enabled *", "Stamp Functions :"),
    # Configuration
    ("slider", "Gauge Size :", "Gauge Size :"),
    ("combo box", None, "Mouse Wheel Resize :"),
    ("check box", "Enable Tooltips on all Controls", None),
    ("check box", "Enable Balloon Tooltips on all Controls *", None),
    ("check box", "Show Widget in Taskbar", None),
    # Fonts
    ("text", "Config Window Font:", "Config Window Font:"),
    ("push button", "Font", None),
    ("text", "Font Size :", "Font Size :"),
    ("text", "Current font", "Current font"),
    # Sounds
    ("check box", "Enable Sounds for the Animations ", "Audio :"),
    # Position
    ("combo box", None, "Aspect Ratio Hidden Mode :"),
    ("combo box", None, "Widget Position by Percent:"),
    ("combo box", None, "Widget Locked in Landscape:"),
    ("combo box", None, "Widget Locked in Portrait:"),
    ("check box", "Widget Position Locked. *", None),
    ("text", "Landscape Left X pos :", "Landscape Left X pos :"),
    ("text", "Landscape Top Y pos :", "Landscape Top Y pos :"),
    ("text", "Portrait Left X pos :", "Portrait Left X pos :"),
    ("text", "Portrait Top Y pos :", "Portrait Top Y pos :"),
    # Development
    ("combo box", None, "Debug :"),
    ("text", "DblClick Command :", "DblClick Command :"),
    ("text", "Open File :", "Open File :"),
    ("push button", "Choose Open File", None),
    ("text", "Default Editor :", "Default Editor :"),
    ("push button", "Choose Default Editor", None),
    ("link", "Double-click here to visit this widget's source code page on GitHub.", None),
    # Window
    ("combo box", None, "Window Level :"),
    ("slider", "Opacity:", "Opacity:"),
    ("check box", "Ignore Mouse *", None),
    ("check box", "Hiding Widget *", None),
    ("combo box", None, "Hiding :"),
    # About
    ("push button", "Donate", None),
    ("push button", "Facebook", None),
    ("push button", "Update", None),
    ("push button", "Debug Info.", None),
    ("text", "About", None),
    # Under the panels
    ("push button", "Help", None),
    ("check box", "Enable Corner Resize", None),
    ("push button", "Save", None),
    ("push button", "Close", None),
]

# Keys typed with the row of tabs focused, and the tab each leaves shown.
TAB_KEYS = [
    ("Right", "Config."),
    ("End", "About"),
    ("Home", "General"),
    ("Left", "General"),
    ("ctrl+Tab", "Config."),
    ("ctrl+shift+Tab", "General"),
    ("ctrl+shift+Tab", "About"),
    ("ctrl+Next", "General"),
    ("ctrl+Prior", "About"),
    ("Left", "Window"),
]
TAB_KEYS_IN_FILE = {"General": "general", "Config.": "config", "About": "about", "Window": "window",
                    "Development": "development"}

failed = False


def check(what, ok, detail=""):
    global failed
    if ok:
        print(f"ok: {what}")
    else:
        failed = True
        print(f"FAIL: {what}{': ' + detail if detail else ''}", file=sys.stderr)
    return ok


def wait_for(probe, seconds=10):
    """Polls until probe() gives something true; returns that, or the last answer."""
    end = time.time() + seconds
    value = probe()
    while not value and time.time() < end:
        time.sleep(0.2)
        value = probe()
    return value


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def setting(key):
    with open(SETTINGS, encoding="utf-8", errors="replace") as f:
        for line in f:
            name, _, value = line.rstrip("\r\n").partition("=")
            if name.strip().lower() == key.lower():
                return value
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            app.clear_cache()
            return app
    return None


def walk(node, skip_inside=("combo box",)):
    for child in node:
        if child is None:
            continue
        yield child
        # A list's popup is part of the list.
        if child.getRoleName() not in skip_inside:
            yield from walk(child, skip_inside)


def has(node, state):
    return node.getState().contains(state)


def top_level(role, name=None):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.getRoleName() == role and (name is None or window.name == name) \
                and has(window, pyatspi.STATE_SHOWING):
            return window
    return None


def prefs_window():
    return top_level("frame", "Kelvo Preferences")


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return None


def focused():
    """The innermost focused object of the preferences window (the row of tabs and its shown tab
    are both focused while the row has the focus)."""
    window = prefs_window()
    found = None
    for node in walk(window) if window else ():
        if has(node, pyatspi.STATE_FOCUSED):
            found = node
    return found


def describe(node):
    if node is None:
        return "nothing"
    label = label_of(node)
    return f"{node.getRoleName()} '{node.name}'" + (f" labelled '{label}'" if label else "")


def focus_is(role, name=None, label=None):
    node = focused()
    return node is not None and node.getRoleName() == role and (name is None or node.name == name) \
        and (label is None or label_of(node) == label)


def page_tabs():
    window = prefs_window()
    return [n for n in walk(window) if n.getRoleName() == "page tab"] if window else []


def selected_tab():
    chosen = [t.name for t in page_tabs() if has(t, pyatspi.STATE_SELECTED)]
    return chosen[0] if len(chosen) == 1 else None


def check_tree():
    window = wait_for(prefs_window)
    if not check("the preferences window is a frame named by its title", window is not None):
        return
    found = []
    for node in walk(window):
        if not has(node, pyatspi.STATE_FOCUSABLE):
            continue
        role = node.getRoleName()
        label = label_of(node)
        if role == "check box":
            check(f"check box '{node.name}' is named by its own caption, not by a label", label is None,
                  describe(node))
            label = node.description
        # A list says its value as its text; the label relation names it.
        name = node.name if role != "combo box" else label
        check(f"{role} '{name}' has a name and a sensible role", bool(name and name.strip()) and name != "..."
              and role in SENSIBLE_ROLES, describe(node))
        found.append((role, node.name, label))

    def matches(row, control):
        role, name, label = row
        return role == control[0] and (name is None or name == control[1]) and (label is None or label == control[2])

    missing = [row for row in CONTROLS if not any(matches(row, c) for c in found)]
    extra = [c for c in found if not any(matches(row, c) for row in CONTROLS)]
    check(f"the {len(CONTROLS)} expected controls, and no other, are focusable",
          not missing and not extra and len(found) == len(CONTROLS),
          f"missing {missing}, not expected {extra}")

    tabs = page_tabs()
    check("eight page tabs with their captions, in a page tab list",
          [t.name for t in tabs] == TABS and all(t.parent.getRoleName() == "page tab list" for t in tabs),
          str([t.name for t in tabs]))


def check_tab_keys():
    check("the row of tabs has the focus when the window opens", wait_for(lambda: focus_is("page tab", "General")),
          describe(focused()))
    for key, tab in TAB_KEYS:
        keys(key)
        shown = wait_for(lambda: selected_tab() == tab and setting("lastSelectedTab") == TAB_KEYS_IN_FILE[tab])
        check(f"{key}: '{tab}' selected, and lastSelectedTab in the file", shown,
              f"selected {selected_tab()}, file {setting('lastSelectedTab')}")
    check("the focus stays on the shown tab", wait_for(lambda: focus_is("page tab", "Window")), describe(focused()))


def check_focus_moves_save_and_close():
    keys("Tab")
    check("Tab goes into the panel", wait_for(lambda: focus_is("combo box", label="Window Level :")),
          describe(focused()))
    keys("ctrl+Prior")
    check("Ctrl+PgUp from a list switches the tab and the focus follows into the panel",
          wait_for(lambda: selected_tab() == "Development" and focus_is("combo box", label="Debug :")),
          describe(focused()))
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    check("Shift+Tab goes back round to Save", wait_for(lambda: focus_is("push button", "Save")),
          describe(focused()))
    before = setting("gaugeSize")
    keys("Return")
    check("Return on Save writes the settings",
          wait_for(lambda: setting("gaugeSize") is not None and setting("lastSelectedTab") == "development"),
          f"gaugeSize was {before}, is {setting('gaugeSize')}")
    window = prefs_window()
    save = next((n for n in walk(window) if n.getRoleName() == "push button" and n.name == "Save"), None)
    check("Save is disabled after saving", save is not None and not has(save, pyatspi.STATE_ENABLED))
    # A control that turns itself off hands the focus on.
    check("the focus goes on to Close", wait_for(lambda: focus_is("push button", "Close")), describe(focused()))
    keys("Return")
    check("Return on Close closes the window", wait_for(lambda: prefs_window() is None))


class Events:
    """What a screen reader hears: objects that take or lose the focus, and that show or hide.
    Menus pop up outside the application's tree of windows, so they are only met through these."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused",
                                               "object:state-changed:showing")

    def on_event(self, event):
        kind = event.type.split(":")[-1]
        try:
            self.heard.append((kind, bool(event.detail1), event.source.getRoleName(), event.source.name))
        except GLib.GError:
            # The object went before its event was read (a closed window's controls): nothing to hear.
            pass

    def forget(self):
        self.pump()
        self.heard.clear()

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait(self, kind, value, role, name=None, seconds=10):
        def heard():
            self.pump()
            return any(h[:3] == (kind, value, role) and (name is None or h[3] == name) for h in self.heard)
        return wait_for(heard, seconds)


def check_planet_menu(events):
    planet = top_level("frame", "Kelvo planet")
    check("the planet is a frame named for a screen reader", planet is not None and bool(planet.description))
    subprocess.run(["xdotool", "windowactivate", "--sync", PLANET_WINDOW], check=False)
    check("the planet takes the focus", events.wait("focused", True, "frame", "Kelvo planet"), str(events.heard))
    for key in ("shift+F10", "Menu"):
        events.forget()
        keys(key)
        check(f"{key} on the planet opens its menu with the first item chosen",
              events.wait("focused", True, "menu item", "About Kelvo Cairo widget"), str(events.heard))
        events.forget()
        keys("Escape")
        check(f"Escape closes the menu opened by {key}", events.wait("showing", False, "popup menu"), str(events.heard))
    events.forget()
    keys("Menu")
    events.wait("focused", True, "menu item", "About Kelvo Cairo widget")
    keys("Down")
    check("Down goes to Widget Preferences", events.wait("focused", True, "menu item", "Widget Preferences"),
          str(events.heard))
    keys("Return")
    check("Return opens the preferences", wait_for(lambda: prefs_window() is not None))
    check("the window opens on the last tab, with the focus on the row of tabs",
          wait_for(lambda: selected_tab() == "Development" and focus_is("page tab", "Development")),
          describe(focused()))
    keys("Escape")
    check("Escape closes the window", wait_for(lambda: prefs_window() is None))


def main():
    events = Events()
    if not check("the widget is on the accessibility bus", wait_for(application, 20) is not None):
        return 1
    check_tree()
    check_tab_keys()
    check_focus_moves_save_and_close()
    check_planet_menu(events)
    return 1 if failed else 0


sys.exit(main())
