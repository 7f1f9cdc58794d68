#pragma once

#include "engine/runtime/TypeName.h"
#include "engine/scene/Object.h"

// The base of a component whose one instance is made on demand, on an object of its own in the active scene.
// A T placed in a scene by hand is not that instance.
template <class T>
class ComponentSingleton : public Component
{
public:
    static T& Instance()
    {
        if (!sInstance)
            sInstance = Object::Create(TypeName(typeid(T)))->template Add<T>();
        return *sInstance;
    }

protected:
    ComponentSingleton() = default;
    void OnApplicationQuit() override { sInstance = nullptr; }

private:
    static inline Ref<T> sInstance;
};
