#pragma once
// A window or object that the program makes the first time it is asked for and forgets when it is
// unloaded; whoever unloads it has it deleted when the event loop comes back.
#include <QPointer>

template <class T>
class LoadedOnFirstUse {
public:
    LoadedOnFirstUse() = default;
    LoadedOnFirstUse(const LoadedOnFirstUse&) = delete;
    LoadedOnFirstUse& operator=(const LoadedOnFirstUse&) = delete;

    T* get()
    {
        if (!object_)
            object_ = new T;
        return object_;
    }
    // False also once Qt deleted it.
    bool loaded() const { return !object_.isNull(); }
    // Forgets it and hands it to the caller to take down; nullptr when it is not loaded.
    T* take()
    {
        T* object = object_;
        object_ = nullptr;
        return object;
    }

private:
    QPointer<T> object_;
};
