#pragma once

#include <type_traits>

// The base of a plain class with one lazily created instance. The class keeps its constructor private
// and declares `friend Singleton;`.
template <class T>
class Singleton
{
public:
    static T& Instance()
    {
        static_assert(!std::is_default_constructible_v<T>, "This Class Include the Public Constructor");
        static T sInstance;
        return sInstance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
};
