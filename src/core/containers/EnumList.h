#pragma once

#include "engine/reflect/TypeOf.h"
#include "engine/runtime/Math.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

// One value for every declared member of an enumeration, stored in canonical order:
// ascending as unsigned numbers, so a negative member comes last.
template <NamedEnum Key, class Value>
class EnumList
{
public:
    using key_type = Key;
    using mapped_type = Value;

    EnumList() { EnsureSize(); }
    // Takes stored values in canonical order. A short list is padded; a long one keeps its tail for raw positions.
    explicit EnumList(const std::vector<Value>& stored) : mList(stored.begin(), stored.end()) { EnsureSize(); }
    EnumList(std::initializer_list<std::pair<Key, Value>> entries) : EnumList()
    {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    static const std::vector<Key>& GetEnumValues()
    {
        static const std::vector<Key> sEnumList = [] {
            std::vector<Key> keys = EnumValues<Key>();
            std::ranges::sort(keys, {}, [](Key key) { return static_cast<uint64_t>(key); });
            return keys;
        }();
        return sEnumList;
    }

    static int Count() { return static_cast<int>(GetEnumValues().size()); }
    static bool Contains(Key key) { return PositionOf(key) < Count(); }

    // The default value for a key that is not declared.
    const Value& operator[](Key key) const { return Contains(key) ? mList[PositionOf(key)] : Default(); }
    const Value& GetValue(Key key) const { return (*this)[key]; }

    // These throw std::out_of_range for a key that is not declared, or a position outside the list.
    Value& At(Key key) { return mList.at(Contains(key) ? PositionOf(key) : mList.size()); }
    void Set(Key key, Value value) { At(key) = std::move(value); }
    const Value& GetValue(int position) const { return mList.at(position); }
    void SetValue(int position, Value value) { mList.at(position) = std::move(value); }

    // By the key's number: right only for enumerations numbered 0, 1, 2...
    const Value& GetFast(Key key) const { return GetValue(static_cast<int>(key)); }
    void SetFast(Key key, Value value) { SetValue(static_cast<int>(key), std::move(value)); }

    // Yields (key, value) in canonical order.
    struct Iterator
    {
        const EnumList* List;
        int Position;

        std::pair<Key, const Value&> operator*() const { return {GetEnumValues()[Position], List->mList[Position]}; }
        void operator++() { ++Position; }
        bool operator==(const Iterator&) const = default;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }

private:
    static int PositionOf(Key key)
    {
        return static_cast<int>(std::ranges::find(GetEnumValues(), key) - GetEnumValues().begin());
    }

    static const Value& Default()
    {
        static const Value sDefault = [] {
            if constexpr (std::is_same_v<Value, Color>)
                return Color::Clear();
            else
                return Value();
        }();
        return sDefault;
    }

    void EnsureSize()
    {
        if (std::ssize(mList) < Count())
            mList.resize(Count(), Default());
    }

    // Not a vector, whose bools have no address.
    std::deque<Value> mList;
};

// Templates set it like a map.
template <class Enumeration, class Value>
struct TypeTraits<EnumList<Enumeration, Value>>
{
    using List = EnumList<Enumeration, Value>;

    struct Description : TypeFor<List, MapType>
    {
        Description() : TypeFor<List, MapType>(typeid(List)) {}
        const Type& Key() const override { return TypeOf<Enumeration>(); }
        const Type& Mapped() const override { return TypeOf<Value>(); }
        size_t Size(const void*) const override { return List::Count(); }
        void Clear(void* list) const override { this->Cast(list) = List(); }
        void* Insert(void* list, const void* key) const override
        {
            return &this->Cast(list).At(*static_cast<const Enumeration*>(key));
        }
        void ForEach(const void* list, const std::function<void(const void*, void*)>& visit) const override
        {
            for (const Enumeration& key : List::GetEnumValues())
                visit(&key, Insert(const_cast<void*>(list), &key));
        }
    };
};
