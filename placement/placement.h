#pragma once
// Where the widget form stands on the screen, the screen's size in pixels and twips, and the
// preferences window's stored position.
class QPoint;
class QWidget;

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void determineScreenDimensions();
void mainScreen();
float fTwipsPerPixelX();
float fTwipsPerPixelY();
// Act on the preferences window; any top-level window serves.
void readPrefsPosition(QWidget* window);
void writePrefsPosition(QWidget* window);

// Ordinary windows keep their positions in twips; these convert at the Qt boundary.
double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);
double twipsToPixelsX(double twips);
double twipsToPixelsY(double twips);
// A point in twips as the nearest whole pixel point (ordinary windows keep their places in twips,
// as the corner of their frame).
QPoint twipsToPixels(double left, double top);
