#pragma once
// A part the program's root owns and hands to the layers below it (the screen model, the theme
// facts). Until it is handed over, and in a part used alone (a test of one window), the layers
// get one of their own.
template <class T>
class HandedOver {
public:
    T& get()
    {
        static T alone;
        return given_ ? *given_ : alone;
    }
    // nullptr takes it back.
    void set(T* given) { given_ = given; }

private:
    T* given_ = nullptr;
};
