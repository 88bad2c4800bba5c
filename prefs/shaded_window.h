#pragma once
// A window the theme code paints in a shade that also shows pictures made for each shade (the
// preferences window's tab pictures). The theme code asks it for them by this interface, so it
// needs to know nothing else of the window.
class QString;

class ShadedWindow {
public:
    // shade is "dark" or "light".
    virtual void setIconImages(const QString& shade) = 0;

protected:
    ~ShadedWindow() = default;
};
