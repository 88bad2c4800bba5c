#include "placement/placement.h"

#include "app/globals.h"
#include "widget/framework.h"
#include "widget/widget_forms.h"

// Placement is filled in by its own change; until then the forms are created and shown.
void createFormOnCurrentDisplay()
{
    const DisplayInfo display = New_c().Displays(1);
    fMain()->InitAndShowAsFreeForm(float(display.Left), float(display.Top), 1000, 1000, QStringLiteral("planet Widget"));
}

void makeVisibleFormElements() {}
void determineScreenDimensions() {}
void mainScreen() {}
float fTwipsPerPixelX() { return 15; }
float fTwipsPerPixelY() { return 15; }
void readPrefsPosition(QWidget*) {}
void writePrefsPosition(QWidget*) {}
double pixelsToTwipsX(double pixels) { return pixels * 15; }
double pixelsToTwipsY(double pixels) { return pixels * 15; }
double twipsToPixelsX(double twips) { return twips / 15; }
double twipsToPixelsY(double twips) { return twips / 15; }
