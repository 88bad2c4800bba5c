#pragma once
// The widget's menus as a screen reader needs them: an item that can be checked says "checked"
// or "not checked", where Qt 6.4 describes it as a plain menu item that says only "checked".
// Otherwise the items are what Qt makes of them: caption, shortcut, submenu, enabled or not.

// Registers the description with Qt; a second call does nothing.
void installMenuAccessibility();
