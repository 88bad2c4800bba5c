#pragma once
// Makes the widget, its form and the right-click menu agree with the settings in memory.
class WidgetBase;

void adjustMainControls();
void setWindowZordering();
void setMainTooltips();
void ChangeToolTipWidgetDefaultSettings(WidgetBase* widget);
