#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

class MemberList;

// What readers and writers know of a C++ type. They work on untyped addresses, so each is written once, in a .cpp
// file, rather than instantiated per record. `TypeOf<T>()` in TypeOf.h gives the one instance for a type.
class Type
{
public:
    enum class Kind
    {
        Bool,
        Integer, // IntegerType
        Enum,    // EnumType
        Float,
        Double,
        Text,     // std::string
        Value,    // a leaf with a `TextForm`: vectors, colours, dates, assets; tell them apart with `Is`
        Optional, // OptionalType: std::optional and shared pointers
        List,     // ListType
        Map,      // MapType
        Record,   // RecordType
        Link,     // LinkType: a `Ref`
        Event,    // EventType
    };

    Type(Kind kind, const std::type_info& id) : Category(kind), Id(id) {}
    virtual ~Type() = default;

    std::string Name() const;
    template <class T>
    bool Is() const
    {
        return Id == typeid(T);
    }
    // This type as the subclass that its `Category` names.
    template <class Subclass>
    const Subclass& As() const
    {
        return static_cast<const Subclass&>(*this);
    }

    // A new default value.
    virtual std::shared_ptr<void> Make() const = 0;
    virtual void Assign(void* to, const void* from) const = 0;
    // Reads the form that templates use (lists are comma-separated); throws when the text is not one.
    virtual void Parse(void* value, std::string_view text) const;

    const Kind Category;
    const std::type_info& Id;
};

class IntegerType : public Type
{
public:
    IntegerType(Kind kind, const std::type_info& id, int bytes, bool isSigned)
        : Type(kind, id), Bytes(bytes), IsSigned(isSigned)
    {
    }

    // An unsigned 64-bit value passes through as its bit pattern.
    int64_t Get(const void* value) const;
    void Set(void* value, int64_t number) const;
    // Whether the number is in range; `number` is read as unsigned for an unsigned 64-bit type.
    bool Holds(int64_t number) const;

    const int Bytes;
    const bool IsSigned;
};

class EnumType : public IntegerType
{
public:
    EnumType(const std::type_info& id, int bytes, bool isSigned, const EnumInfo& names)
        : IntegerType(Kind::Enum, id, bytes, isSigned), Names(names)
    {
    }

    const EnumInfo& Names;
};

class OptionalType : public Type
{
public:
    explicit OptionalType(const std::type_info& id) : Type(Kind::Optional, id) {}

    virtual const Type& Inner() const = 0;
    // Null when absent.
    virtual void* Get(const void* value) const = 0;
    // Replaces the content by a new default one.
    virtual void* Emplace(void* value) const = 0;
    virtual void Reset(void* value) const = 0;
};

class ListType : public Type
{
public:
    explicit ListType(const std::type_info& id) : Type(Kind::List, id) {}

    virtual const Type& Element() const = 0;
    virtual size_t Size(const void* list) const = 0;
    // A fixed array keeps its size, and throws when asked for more.
    virtual void Resize(void* list, size_t size) const = 0;
    // Copying accessors work for every list; `At` is null for a std::vector<bool>.
    virtual void* At(const void* list, size_t index) const = 0;
    virtual void Read(const void* list, size_t index, void* element) const = 0;
    virtual void Write(void* list, size_t index, const void* element) const = 0;
};

class MapType : public Type
{
public:
    explicit MapType(const std::type_info& id) : Type(Kind::Map, id) {}

    virtual const Type& Key() const = 0;
    virtual const Type& Mapped() const = 0;
    virtual size_t Size(const void* map) const = 0;
    virtual void Clear(void* map) const = 0;
    // The value under that key, added when missing.
    virtual void* Insert(void* map, const void* key) const = 0;
    virtual void ForEach(const void* map, const std::function<void(const void* key, void* value)>& visit) const = 0;
};

class RecordType : public Type
{
public:
    explicit RecordType(const std::type_info& id) : Type(Kind::Record, id) {}

    virtual const MemberList& Listed() const = 0;
};

class LinkType : public Type
{
public:
    explicit LinkType(const std::type_info& id) : Type(Kind::Link, id) {}

    Entity* Get(const void* link) const { return static_cast<const RefBase*>(link)->TargetEntity(); }
    // False, and nothing changes, when the target is not of the link's type.
    virtual bool Set(void* link, Entity* target) const = 0;
};

class EventType : public Type
{
public:
    EventType(const std::type_info& id, const std::type_info& argument) : Type(Kind::Event, id), FirstArgument(argument)
    {
    }

    // `void` for an event without arguments.
    const std::type_info& FirstArgument;
};
