/*
 * Chooses at compile time the descriptor through which untyped code handles a C++ type. TypeOf
 * picks the matching TypeTraits specialisation and creates its Description once. Each Description
 * derives from TypeFor, which makes and copies values, and adds the operations of its kind by
 * casting the untyped address back to T. Containers ask TypeOf for their element types inside the
 * accessors, not in the constructor, so those descriptors are created when first needed. An
 * address passed to a descriptor must point to a live object of exactly its T.
 */
#pragma once

#include "engine/io/Assets.h"
#include "engine/reflect/TextForm.h"
#include "engine/reflect/Type.h"
#include "engine/runtime/Event.h"

#include <array>
#include <optional>
#include <vector>

// `TypeTraits<T>::Description` is the `Type` subclass for T. Specialise it for a container of your own.
template <class T>
struct TypeTraits;

// The primary TypeTraits is only declared, so a type without a specialisation makes this false
// instead of failing to compile.
template <class T>
concept Describable = requires { typename TypeTraits<T>::Description; };

template <class T>
const Type& TypeOf()
{
    static_assert(Describable<T>, "Give the type a Describe function, ENUM_NAMES or a TextForm.");
    // Created on the first call and never deleted, so the reference stays valid even while other
    // statics are being destroyed at exit.
    static const auto& type = *new typename TypeTraits<T>::Description;
    return type;
}

// Implements making and copying a T for any subclass of `Type`.
template <class T, class Base = Type>
class TypeFor : public Base
{
public:
    using Base::Base;

    std::shared_ptr<void> Make() const override
    {
        // The choice is made at compile time, so a type without a default constructor can still be
        // described and throws only when Make is called. `new T()` starts plain numbers at zero.
        // The deleter remembers T, because deleting through a void pointer would not run the
        // destructor.
        if constexpr (std::is_default_constructible_v<T>)
            return std::shared_ptr<void>(new T(), +[](void* value) { delete static_cast<T*>(value); });
        else
            throw std::logic_error(this->Name() + " cannot be made");
    }

    void Assign(void* to, const void* from) const override
    {
        // A shared pointer is copied as a pointer, so both sides then refer to the same object.
        if constexpr (std::is_copy_assignable_v<T>)
            Cast(to) = Cast(from);
        else
            throw std::logic_error(this->Name() + " cannot be copied");
    }

protected:
    // Drops const so that reading and writing accessors can share it; write through the result
    // only when the object itself is not const.
    static T& Cast(const void* value) { return *static_cast<T*>(const_cast<void*>(value)); }
};

// An asset is written as its name; an empty name is none.
template <class Pointer>
    requires AssetType<typename Pointer::element_type>
struct TextForm<Pointer>
{
    static Pointer Parse(std::string_view name)
    {
        using Asset = typename Pointer::element_type;
        Pointer asset = name.empty() ? nullptr : Assets::Find<Asset>(name);
        // Only a name that was given and not found throws, so a misspelt asset does not pass for
        // "none".
        if (!asset && !name.empty())
            ThrowMissingAsset(typeid(Asset), name);
        return asset;
    }
};

// Also decides whether a shared pointer is read by name as a leaf or described as an optional.
template <class T>
concept HasTextForm = requires(std::string_view text) { TextForm<T>::Parse(text); };

// For the leaves whose text Type::Parse reads itself, so no override is needed here.
template <class T, Type::Kind kKind>
struct LeafTraits
{
    struct Description : TypeFor<T>
    {
        Description() : TypeFor<T>(kKind, typeid(T)) {}
    };
};

// bool also satisfies std::integral; this full specialisation takes precedence and keeps it from
// being described as an integer.
template <>
struct TypeTraits<bool> : LeafTraits<bool, Type::Kind::Bool>
{
};
template <>
struct TypeTraits<float> : LeafTraits<float, Type::Kind::Float>
{
};
template <>
struct TypeTraits<double> : LeafTraits<double, Type::Kind::Double>
{
};
template <>
struct TypeTraits<std::string> : LeafTraits<std::string, Type::Kind::Text>
{
};

// Character types are integral too, so a char is parsed as a number, not as a letter.
template <std::integral T>
struct TypeTraits<T>
{
    struct Description : TypeFor<T, IntegerType>
    {
        Description() : TypeFor<T, IntegerType>(Type::Kind::Integer, typeid(T), sizeof(T), std::is_signed_v<T>) {}
    };
};

template <NamedEnum T>
struct TypeTraits<T>
{
    struct Description : TypeFor<T, EnumType>
    {
        // The sign comes from the underlying type, because std::is_signed_v is false for an enum
        // itself.
        Description()
            : TypeFor<T, EnumType>(typeid(T), sizeof(T), std::is_signed_v<std::underlying_type_t<T>>, EnumInfoOf<T>())
        {
        }
    };
};

template <HasTextForm T>
struct TypeTraits<T>
{
    struct Description : TypeFor<T>
    {
        Description() : TypeFor<T>(Type::Kind::Value, typeid(T)) {}
        // The assignment happens after parsing has succeeded, so a bad text leaves the old value
        // in place.
        void Parse(void* value, std::string_view text) const override { this->Cast(value) = TextForm<T>::Parse(text); }
    };
};

// Serves std::optional and shared pointers alike, as both convert to bool and are dereferenced
// with `*`. The content may be const, so Value drops that to make it and fill it in.
template <class T, class Content>
struct OptionalTraits
{
    struct Description : TypeFor<T, OptionalType>
    {
        using Value = std::remove_const_t<Content>;

        Description() : TypeFor<T, OptionalType>(typeid(T)) {}
        const Type& Inner() const override { return TypeOf<Value>(); }
        void* Get(const void* value) const override
        {
            return this->Cast(value) ? const_cast<Value*>(&*this->Cast(value)) : nullptr;
        }
        void* Emplace(void* value) const override
        {
            // An optional builds its content in place. A shared pointer gets a new object, so
            // other holders of the old one do not see the change.
            if constexpr (std::is_same_v<T, std::optional<Content>>)
                this->Cast(value).emplace();
            else
                this->Cast(value) = T(std::make_shared<Value>());
            return Get(value);
        }
        void Reset(void* value) const override { this->Cast(value).reset(); }
    };
};

template <class T>
struct TypeTraits<std::optional<T>> : OptionalTraits<std::optional<T>, T>
{
};

// Without the requirement this more specialised form would also win for asset pointers, which
// would then lose their reading by name.
template <class T>
    requires(!HasTextForm<Shared<T>>)
struct TypeTraits<Shared<T>> : OptionalTraits<Shared<T>, T>
{
};

template <class T>
struct ListTraits
{
    struct Description : TypeFor<T, ListType>
    {
        using Value = typename T::value_type;

        Description() : TypeFor<T, ListType>(typeid(T)) {}
        const Type& Element() const override { return TypeOf<Value>(); }
        size_t Size(const void* list) const override { return this->Cast(list).size(); }
        void Resize(void* list, size_t size) const override
        {
            // std::array has no resize. For an array of three, sizes 0 to 3 are accepted and
            // change nothing, and 4 throws.
            if constexpr (requires(T& resizable) { resizable.resize(size); })
                this->Cast(list).resize(size);
            else if (size > Size(list))
                throw std::length_error("too many elements");
        }
        void* At(const void* list, size_t index) const override
        {
            // std::vector<bool> packs its elements into bits, so its operator[] returns a proxy,
            // not a bool with an address. Read and Write still work through that proxy.
            if constexpr (std::is_same_v<T, std::vector<bool>>)
                return nullptr;
            else
                return &this->Cast(list)[index];
        }
        // `element` must already be a constructed Value, such as one from Element().Make(). The
        // index must be below Size, as operator[] need not check it; the same holds for At and
        // Write.
        void Read(const void* list, size_t index, void* element) const override
        {
            *static_cast<Value*>(element) = this->Cast(list)[index];
        }
        void Write(void* list, size_t index, const void* element) const override
        {
            this->Cast(list)[index] = *static_cast<const Value*>(element);
        }
    };
};

template <class T>
struct TypeTraits<std::vector<T>> : ListTraits<std::vector<T>>
{
};

template <class T, size_t kSize>
struct TypeTraits<std::array<T, kSize>> : ListTraits<std::array<T, kSize>>
{
};

// Any map with the standard interface.
template <class T>
    requires requires(T& map, typename T::key_type key, typename T::mapped_type* value) { map.try_emplace(key); }
struct TypeTraits<T>
{
    struct Description : TypeFor<T, MapType>
    {
        Description() : TypeFor<T, MapType>(typeid(T)) {}
        const Type& Key() const override { return TypeOf<typename T::key_type>(); }
        const Type& Mapped() const override { return TypeOf<typename T::mapped_type>(); }
        size_t Size(const void* map) const override { return this->Cast(map).size(); }
        void Clear(void* map) const override { this->Cast(map).clear(); }
        void* Insert(void* map, const void* key) const override
        {
            // operator[] adds a default value for a new key, so the mapped type must be default
            // constructible. An existing value is kept.
            return &this->Cast(map)[*static_cast<const typename T::key_type*>(key)];
        }
        void ForEach(const void* map, const std::function<void(const void*, void*)>& visit) const override
        {
            // Values are handed out writable even from a const map, while keys stay const because
            // the map's lookup depends on them. `visit` must not remove the entry it is given, as
            // the loop still stands on it.
            for (const auto& [key, value] : this->Cast(map))
                visit(&key, const_cast<typename T::mapped_type*>(&value));
        }
    };
};

template <class T>
struct TypeTraits<Ref<T>>
{
    struct Description : TypeFor<Ref<T>, LinkType>
    {
        Description() : TypeFor<Ref<T>, LinkType>(typeid(Ref<T>)) {}
        bool Set(void* link, Entity* target) const override
        {
            // The cast gives null both for a null target and for one of another type, so the
            // target is tested as well. Null clears the link and returns true; a wrong type
            // returns false and keeps the old link.
            T* typed = dynamic_cast<T*>(target);
            if (typed || !target)
                this->Cast(link) = typed;
            return typed || !target;
        }
    };
};

template <class... Args>
struct TypeTraits<Event<Args...>>
{
    struct Description : TypeFor<Event<Args...>, EventType>
    {
        using First = std::tuple_element_t<0, std::tuple<Args..., void>>;
        // The `void` appended to the arguments means element 0 exists even for `Event<>`, which
        // yields void; `Event<int, float>` yields int. The tuple is only named, never created.
        Description() : TypeFor<Event<Args...>, EventType>(typeid(Event<Args...>), typeid(First)) {}
    };
};
