#pragma once
// The ordinary tooltips of the preferences window's controls.

struct PrefsTooltip {
    const char* control;
    int element;      // index within a control array, -1 for a single control
    const char* text; // UTF-8
    bool keptWhenOff; // keeps its tooltip when tooltips are switched off
};

const PrefsTooltip* prefsTooltipTable(int* count);
