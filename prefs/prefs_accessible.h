#pragma once
// How the preferences window appears to assistive technology where Qt's own description does not
// fit: the window is a frame, its row of tab pictures is one list of page tabs (the pictures
// themselves are left out), and the source-code link is a link that can be pressed.

// Registers the descriptions with Qt; a second call does nothing.
void installPrefsAccessibility();
