#pragma once

#include <memory>
#include <typeinfo>

// Throws the error of using a null `Shared` or a dead `Ref` of that type.
[[noreturn]] void ThrowNullAccess(const std::type_info& pointerType);

// Shared ownership of a record that several owners see and compare by identity. Using a null one throws.
template <class T>
class Shared : public std::shared_ptr<T>
{
public:
    using std::shared_ptr<T>::shared_ptr;
    Shared(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

    T* operator->() const
    {
        if (!this->get())
            ThrowNullAccess(typeid(T*));
        return this->get();
    }
    T& operator*() const { return *operator->(); }

    // The same record as a derived type, or null when it is not one.
    template <class Derived>
    Shared<Derived> As() const
    {
        return std::dynamic_pointer_cast<Derived>(*this);
    }
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

template <class T>
struct std::hash<Shared<T>> : std::hash<std::shared_ptr<T>>
{
};
