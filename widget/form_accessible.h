#pragma once
// The widget forms are windows to assistive technology (Qt would call a bare top-level widget a
// filler); their names and descriptions come from the forms' owner.

// Registers the description with Qt; a second call does nothing.
void installWidgetFormAccessibility();
