#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/KeyText.h"

#include <functional>
#include <memory>

class Object;
class Type;

// Keyframes bound to one property of one object. Numbers, vectors and colours blend; other values switch at their keys.
class PropertyTrack
{
public:
    // `property` is "active", "position", "scale", "rotation" (degrees) or "alpha" (of everything in the object), or
    // an attribute of one of its components, such as "color" or "Image.color". Throws `std::invalid_argument`.
    PropertyTrack(Object& target, std::string_view property, const std::vector<KeyText>& keys, Ease ease);

    void Apply(float time) const;
    // Blends the first key into the last, and beyond it for a share outside 0 to 1.
    void ApplyBetweenEnds(float share) const { Write(mKeys.front(), mKeys.back(), share); }

private:
    struct Key
    {
        float Time;
        std::shared_ptr<void> Value;
    };

    bool BindToObject(Object& target, std::string_view property);
    bool BindToComponent(Object& target, std::string_view property);
    void Write(const Key& from, const Key& to, float share) const;
    template <class T>
    bool Blend(const Key& from, const Key& to, float share) const;

    const Type* mType = nullptr;
    std::function<void(const void* value)> mWrite;
    std::vector<Key> mKeys;
    Ease mEase;
};
