/*
 * Binds a property name to a value type and a type-erased writer, then parses the keys into values
 * of that type. Applying a time finds the two keys around it, eases the share between them, and
 * blends the values if their type can be blended. The writers hold a `Ref` to their receiver and
 * do nothing once it is gone.
 */
#include "engine/anim/PropertyTrack.h"

#include "engine/runtime/Strings.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputGroup.h"

namespace
{
// Unclamped, so that an ease can overshoot.
template <class T>
T Mix(T from, T to, float share)
{
    return from + (to - from) * share;
}

Color Mix(Color from, Color to, float share)
{
    return Math::Lerp(from, to, share);
}

// Degrees as written, so that a track can turn more than half a circle. One number turns about Z.
struct Angles
{
    Vec3 Degrees;
};

Angles Mix(Angles from, Angles to, float share)
{
    return {Mix(from.Degrees, to.Degrees, share)};
}
} // namespace

template <>
struct TextForm<Angles>
{
    static Angles Parse(std::string_view text)
    {
        const Vec3 degrees = TextForm<Vec3>::Parse(text);
        return {ParseNumbers(text).size() == 1 ? Vec3(0, 0, degrees.z) : degrees};
    }
};

PropertyTrack::PropertyTrack(Object& target, std::string_view property, const std::vector<KeyText>& keys, Ease ease)
    : mEase(ease)
{
    // Binding comes first because it sets `mType`, which the keys are parsed with. Names of the
    // object itself win over component attributes of the same name.
    if (!BindToObject(target, property) && !BindToComponent(target, property))
        throw std::invalid_argument(fmt::format("{} has no property \"{}\" to animate", target.Path(), property));
    // `Apply` and `ApplyBetweenEnds` read the first and last key unchecked, so a track must have
    // at least one.
    if (keys.empty())
        throw std::invalid_argument(fmt::format("the track of \"{}\" has no keys", property));

    for (const KeyText& key : keys)
    {
        // The value is created first and then parsed in place. The words are joined again because
        // a value such as a vector spans several.
        mKeys.push_back({key.Time, mType->Make()});
        mType->Parse(mKeys.back().Value.get(), Strings::Join(key.Words, " "));
    }
}

bool PropertyTrack::BindToObject(Object& target, std::string_view property)
{
    // The value type is deduced from the writer's parameter, so the type the keys are parsed as
    // and the type cast to here cannot differ.
    const auto bind = [&]<class Target, class Value>(Ref<Target> receiver, void (*write)(Target&, Value)) {
        mType = &TypeOf<Value>();
        mWrite = [receiver, write](const void* value) {
            if (receiver)
                write(*receiver, *static_cast<const Value*>(value));
        };
    };

    const Ref<Object> self = target;
    // The unary plus turns each lambda into a function pointer, which the deduction in `bind`
    // needs. A name that matches nothing leaves `mType` null, which is reported as failure.
    if (property == "active")
        bind(self, +[](Object& object, bool active) { object.SetActive(active); });
    else if (property == "position")
        bind(self, +[](Object& object, Vec3 position) { object.SetLocalPosition(position); });
    else if (property == "scale")
        bind(self, +[](Object& object, Vec3 scale) { object.SetLocalScale(scale); });
    else if (property == "rotation")
        bind(self, +[](Object& object, Angles angles) { object.SetLocalRotation(Math::FromEuler(angles.Degrees)); });
    else if (property == "alpha")
        bind(target.GetOrAdd<InputGroup>(), +[](InputGroup& group, float alpha) { group.Alpha = alpha; });
    return mType != nullptr;
}

bool PropertyTrack::BindToComponent(Object& target, std::string_view property)
{
    const std::size_t dot = property.find('.');
    // Without a dot, `npos + 1` wraps to 0 and the name is the whole property. Every component is
    // then a candidate, and the first that has the attribute is taken.
    const std::string_view name = property.substr(dot + 1);
    for (const std::shared_ptr<Component>& candidate : target.Components())
    {
        if (dot != property.npos && candidate->Class().Name() != property.substr(0, dot))
            continue;

        const Ref<Component> component = *candidate;
        const MemberList& members = component->Class().Listed();
        // A setter is preferred to a field of the same name. One without a parameter type is
        // passed over, as its keys could not be parsed.
        if (const Method* setter = members.FindSetter(name); setter && setter->GetParameterType)
        {
            mType = &setter->GetParameterType();
            mWrite = [component, setter](const void* value) {
                if (component)
                    setter->Call(component->Record(), value);
            };
            return true;
        }
        if (const Member* field = members.FindField(name))
        {
            mType = &field->GetType();
            mWrite = [component, field](const void* value) {
                if (!component)
                    return;
                // The field is assigned directly in the component's record, so the component has
                // to be told of the change afterwards.
                field->GetType().Assign(field->In(component->Record()), value);
                component->NotifyMembersChanged();
            };
            return true;
        }
    }
    return false;
}

template <class T>
bool PropertyTrack::Blend(const Key& from, const Key& to, float share) const
{
    // Returns without writing on another type, so that `Write` can try the next one. The casts
    // below are valid only after this test.
    if (!mType->Is<T>())
        return false;
    const T value = Mix(*static_cast<const T*>(from.Value.get()), *static_cast<const T*>(to.Value.get()), share);
    mWrite(&value);
    return true;
}

void PropertyTrack::Write(const Key& from, const Key& to, float share) const
{
    const bool blended = Blend<float>(from, to, share) || Blend<Vec2>(from, to, share) ||
                         Blend<Vec3>(from, to, share) || Blend<Vec4>(from, to, share) ||
                         Blend<Color>(from, to, share) || Blend<Angles>(from, to, share);
    // A value that cannot blend holds the earlier key until the share reaches 1.
    if (!blended)
        mWrite((share < 1 ? from : to).Value.get());
}

void PropertyTrack::Apply(float time) const
{
    // The search needs ascending times, which `KeyText::ParseList` enforces and the constructor
    // does not. Outside the keys the nearest end value is written. With keys at 1 and 3, time 2
    // gives a share of 0.5 before easing.
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Key::Time);
    if (next == mKeys.begin() || next == mKeys.end())
        return mWrite((next == mKeys.begin() ? mKeys.front() : mKeys.back()).Value.get());

    const Key& from = *std::prev(next);
    Write(from, *next, Eased(mEase, Math::InverseLerp(from.Time, next->Time, time)));
}
