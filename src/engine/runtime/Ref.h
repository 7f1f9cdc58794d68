#pragma once

#include "engine/runtime/Shared.h"

#include <string>
#include <type_traits>
#include <utility>

// The base of whatever a `Ref` can point to: scene objects and their components.
class Entity : public std::enable_shared_from_this<Entity>
{
public:
    // Outlives the entity for as long as a `Ref` needs it.
    struct Life
    {
        Entity* Target;
        int Holders = 1;
        bool Destroyed = false;
    };

    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    bool IsDestroyed() const { return mLife->Destroyed; }
    // Where it is in the scene, for error reports.
    virtual std::string Path() const = 0;

protected:
    void MarkDestroyed() { mLife->Destroyed = true; }

private:
    template <class>
    friend class Ref;
    friend class RefBase;

    Life* mLife = new Life{this};
};

// The part of `Ref` that does not depend on the target's type.
class RefBase
{
public:
    RefBase() = default;
    RefBase(const RefBase& other) : RefBase(other.mLife, other.mPointer) {}
    RefBase(RefBase&& other) noexcept
        : mLife(std::exchange(other.mLife, nullptr)), mPointer(std::exchange(other.mPointer, nullptr))
    {
    }
    RefBase& operator=(RefBase other) noexcept
    {
        std::swap(mLife, other.mLife);
        std::swap(mPointer, other.mPointer);
        return *this;
    }
    ~RefBase()
    {
        // The static analyser cannot tell that every live handle is counted in `Holders`: it takes a handle copied
        // from a static one for the last, and reports the static one's later use as a use after free.
#ifndef __clang_analyzer__
        if (mLife && --mLife->Holders == 0)
            delete mLife;
#endif
    }

    // False when empty, and once the target is destroyed.
    explicit operator bool() const { return mLife && !mLife->Destroyed; }
    // Whether it was ever given a target, destroyed since or not.
    bool IsSet() const { return mLife; }
    Entity* TargetEntity() const { return *this ? mLife->Target : nullptr; }
    // Tells targets apart, also after their destruction.
    const void* Identity() const { return mLife; }

protected:
    RefBase(Entity::Life* life, void* pointer) : mLife(life), mPointer(pointer)
    {
        if (mLife)
            ++mLife->Holders;
    }

    Entity::Life* mLife = nullptr;
    void* mPointer = nullptr;
};

// A weak handle to an object, a component, or an interface that a component implements. It tests false once the
// target is destroyed; `->` still reads a destroyed target that is pinned, and throws when the memory is gone.
template <class T>
class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : RefBase(LifeOf(target), Erase(target))
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U& target) : Ref(&target)
    {
    }
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other.mLife, Erase(other.InMemory()))
    {
    }

    // The target, or null when there is none or it is destroyed.
    T* Get() const { return *this ? static_cast<T*>(mPointer) : nullptr; }
    T* operator->() const
    {
        if (!mLife || !mLife->Target)
            ThrowNullAccess(typeid(T*));
        return static_cast<T*>(mPointer);
    }
    T& operator*() const { return *operator->(); }

    // Keeps the target's memory readable after its destruction.
    Shared<T> Pin() const { return InMemory() ? Shared<T>(mLife->Target->shared_from_this(), InMemory()) : nullptr; }

    // The same target as another type, or an empty handle when it is not one.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(InMemory());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return Identity() == other.Identity();
    }
    bool operator==(const T* other) const { return other ? InMemory() == other : !*this; }

private:
    template <class>
    friend class Ref;

    T* InMemory() const { return mLife && mLife->Target ? static_cast<T*>(mPointer) : nullptr; }
    static void* Erase(T* target) { return const_cast<std::remove_const_t<T>*>(target); }

    template <class U>
    static Entity::Life* LifeOf(U* target)
    {
        if (!target)
            return nullptr;
        if constexpr (std::is_base_of_v<Entity, U>)
            return static_cast<const Entity*>(target)->mLife;
        else
            return dynamic_cast<const Entity&>(*target).mLife;
    }
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T>
struct std::hash<Ref<T>>
{
    size_t operator()(const Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
