#pragma once

#include "engine/reflect/TypeOf.h"

#include <bit>
#include <cstddef>

// One data member, as one kind of reader or writer sees it.
struct Member
{
    std::string_view Name;
    std::ptrdiff_t Offset;
    const Type& (*GetType)();
    bool Required = false;

    void* In(const void* record) const { return static_cast<char*>(const_cast<void*>(record)) + Offset; }
};

class JsonConverter;
class JsonExtensionData;
class JsonValue;

namespace boost::json
{
class value;
}

struct JsonMember : Member
{
    std::shared_ptr<const JsonConverter> Converter;
};

// Where a record puts the members of an incoming object that `Json` does not list: into its `JsonExtensionData`, or
// one by one into a hook. A record takes them one of the two ways.
struct JsonExtensionMember : Member
{
    // Handed each such member as it is read; null for extension data.
    std::function<void(void* record, std::string_view name, const JsonValue& value)> Take;
    // Or handed each one for the length of the call only, which spares it a tree of its own.
    std::function<void(void* record, std::string_view name, const boost::json::value& value)> Look;

    bool IsHook() const { return Take || Look; }
};

// What the values of a sheet column name, so that the packer can check that it exists.
struct SheetReference
{
    std::string_view Kind; // Empty when they name nothing.
    std::string_view Scope;
    // Another column of the row, whose cell takes the place of `Scope`.
    std::string_view ScopeColumn;
};

// How a member is filled from a spreadsheet row. Every one is also kept in the table asset.
struct SheetColumn : Member
{
    enum Form
    {
        Plain,
        Split,
        Numbered,
        Nested,
        NestedRows,
        Stored
    };

    Form Shape;
    // The column's name. Its placeholders take the numbers of the enclosing rows, outermost first, and then its own.
    std::string_view Pattern;
    int Min = 0;
    int Max = 0;
    SheetReference Reference;
    bool ReadEnumAsValue = false;
};

// A member function with at most one parameter, callable by name.
struct Method
{
    std::string_view Name;
    std::ptrdiff_t Offset;
    // `void` when it takes none.
    const std::type_info* Parameter;
    // Null when the parameter cannot be written in a template.
    const Type& (*GetParameterType)();
    std::function<void(void* self, const void* argument)> Body;

    void Call(void* record, const void* argument) const { Body(static_cast<char*>(record) + Offset, argument); }
    // Reads an argument from its text form.
    std::shared_ptr<void> ParseArgument(std::string_view text) const;
};

// Everything that a type's `Describe` listed.
class MemberList
{
public:
    // Set by templates and animators, and copied with the object.
    std::vector<Member> Fields;
    // Template attributes that call a function instead of setting a field.
    std::vector<Method> Setters;
    // What templates bind events to, and what animation events call.
    std::vector<Method> Actions;
    std::vector<JsonMember> JsonMembers;
    std::vector<JsonExtensionMember> JsonExtensions;
    std::vector<Method> AfterReadHooks;
    std::vector<SheetColumn> Columns;
    std::vector<Method> AfterImportHooks;
    // Components that the object must carry too; they are added first when missing.
    std::vector<const std::type_info*> Requirements;

    const Member* FindField(std::string_view name) const;
    const Method* FindSetter(std::string_view name) const;
    const Method* FindAction(std::string_view name) const;

protected:
    void Inherit(const MemberList& base, std::ptrdiff_t offset);
};

template <class T>
const MemberList& MembersOf();

// A type lists its members once, in `static void Describe(Members<T>& m)`, for every reader and writer it has.
// A subclass that adds members starts with `m.Base<Parent>()`; one that adds none needs no `Describe`.
template <class T>
class Members : public MemberList
{
public:
    using Owner = T;

    template <class Parent>
    Members& Base()
    {
        Inherit(MembersOf<Parent>(), OffsetOf(std::bit_cast<char Parent::*>(std::ptrdiff_t{0})));
        return *this;
    }

    // A field that every template must set. A list counts as set once it has an element.
    template <class Value, class Class>
    Members& Field(std::string_view name, Value Class::* member)
    {
        Fields.push_back({name, OffsetOf(member), &TypeOf<Value>, true});
        return *this;
    }

    // A field that a template may leave at its default.
    template <class Value, class Class>
    Members& Optional(std::string_view name, Value Class::* member)
    {
        Fields.push_back({name, OffsetOf(member), &TypeOf<Value>});
        return *this;
    }

    template <class Function>
    Members& Setter(std::string_view name, Function function)
    {
        Setters.push_back(MakeMethod(name, function));
        return *this;
    }

    // An action that returns a `Routine` is started on its component.
    template <class Function>
    Members& Action(std::string_view name, Function function)
    {
        Actions.push_back(MakeMethod(name, function));
        return *this;
    }

    template <class OtherComponent>
    Members& Requires()
    {
        Requirements.push_back(&typeid(OtherComponent));
        return *this;
    }

    template <class Value, class Class>
    Members& Json(std::string_view name, Value Class::* member)
    {
        JsonMembers.push_back({{name, OffsetOf(member), &TypeOf<Value>}});
        return *this;
    }

    template <class Value, class Class, class Converter>
    Members& Json(std::string_view name, Value Class::* member, Converter converter)
    {
        Json(name, member);
        JsonMembers.back().Converter = std::make_shared<Converter>(std::move(converter));
        return *this;
    }

    // Receives the members of an incoming object that `Json` does not list.
    template <class Class>
    Members& JsonExtension(JsonExtensionData Class::* member)
    {
        JsonExtensions.push_back({{"", OffsetOf(member), nullptr}});
        return *this;
    }

    // Hands each member of an incoming object that `Json` does not list to `take` as it is read, with no tree of
    // them all. A structured value comes as a tree of its own.
    template <class Class>
    Members& JsonExtension(void (Class::*take)(std::string_view name, const JsonValue& value))
    {
        JsonExtensions.push_back(
            {{"", 0, nullptr}, [take](void* record, std::string_view name, const JsonValue& value) {
                 (static_cast<T*>(record)->*take)(name, value);
             }});
        return *this;
    }

    // The same for a hook that keeps none of the values it is handed, as it may hold only for the call.
    template <class Class>
    Members& JsonExtension(void (Class::*look)(std::string_view name, const boost::json::value& value))
    {
        JsonExtensions.push_back({{"", 0, nullptr}});
        JsonExtensions.back().Look = [look](void* record, std::string_view name, const boost::json::value& value) {
            (static_cast<T*>(record)->*look)(name, value);
        };
        return *this;
    }

    // Runs once the record has been filled from JSON.
    template <class Class>
    Members& AfterRead(void (Class::*hook)())
    {
        AfterReadHooks.push_back(MakeMethod("", hook));
        return *this;
    }

    // One cell of a sheet.
    template <class Pointer>
    Members& Column(std::string_view column, std::string_view name, Pointer member, SheetReference reference = {})
    {
        return AddColumn(name, member, {{}, SheetColumn::Plain, column, 0, 0, reference});
    }

    // A list, from one cell cut at its slashes.
    template <class Pointer>
    Members& Split(std::string_view column, std::string_view name, Pointer member, SheetReference reference = {})
    {
        return AddColumn(name, member, {{}, SheetColumn::Split, column, 0, 0, reference});
    }

    // A list, from one column per number.
    template <class Pointer>
    Members& Numbered(std::string_view columns, int min, int max, std::string_view name, Pointer member,
                      SheetReference reference = {})
    {
        return AddColumn(name, member, {{}, SheetColumn::Numbered, columns, min, max, reference});
    }

    // A record whose columns are in the same row; `wrap` is a pattern put around each of their names.
    template <class Pointer>
    Members& Nested(std::string_view name, Pointer member, std::string_view wrap = {})
    {
        return AddColumn(name, member, {{}, SheetColumn::Nested, wrap});
    }

    // A list of such records, one per number.
    template <class Pointer>
    Members& Nested(int min, int max, std::string_view name, Pointer member, std::string_view wrap = {})
    {
        return AddColumn(name, member, {{}, SheetColumn::NestedRows, wrap, min, max});
    }

    // Kept in the table asset, but derived rather than read from the sheet.
    template <class Pointer>
    Members& Stored(std::string_view name, Pointer member)
    {
        return AddColumn(name, member, {{}, SheetColumn::Stored});
    }

    // The column just listed holds its enumeration as a number.
    Members& EnumAsValue()
    {
        Columns.back().ReadEnumAsValue = true;
        return *this;
    }

    // Runs once the record has been filled from a sheet.
    template <class Class>
    Members& AfterImport(void (Class::*hook)())
    {
        AfterImportHooks.push_back(MakeMethod("", hook));
        return *this;
    }

private:
    template <class Value, class Class>
    Members& AddColumn(std::string_view name, Value Class::* member, SheetColumn column)
    {
        static_cast<Member&>(column) = {name, OffsetOf(member), &TypeOf<Value>};
        Columns.push_back(column);
        return *this;
    }

    // On every platform we build for, a pointer to a data member is its offset.
    template <class Value, class Class>
    static std::ptrdiff_t OffsetOf(Value Class::* member)
    {
        return std::bit_cast<std::ptrdiff_t>(static_cast<Value T::*>(member));
    }

    template <class Result, class Class, class... Parameters>
    static Method MakeMethod(std::string_view name, Result (Class::*function)(Parameters...) const)
    {
        return MakeMethodTaking<std::remove_cvref_t<Parameters>...>(name, function);
    }

    template <class Result, class Class, class... Parameters>
    static Method MakeMethod(std::string_view name, Result (Class::*function)(Parameters...))
    {
        return MakeMethodTaking<std::remove_cvref_t<Parameters>...>(name, function);
    }

    template <class... Parameter, class Function>
    static Method MakeMethodTaking(std::string_view name, Function function)
    {
        static_assert(sizeof...(Parameter) <= 1, "An action takes at most one parameter.");
        Method method{name, 0, &typeid(void)};
        ((method.Parameter = &typeid(Parameter)), ...);
        if constexpr ((Describable<Parameter> && ...))
            ((method.GetParameterType = &TypeOf<Parameter>), ...);
        method.Body = [function](void* record, [[maybe_unused]] const void* argument) {
            T& self = *static_cast<T*>(record);
            const auto call = [&] {
                return (self.*function)(*static_cast<Parameter*>(const_cast<void*>(argument))...);
            };
            if constexpr (requires { self.Start(call()); })
                self.Start(call());
            else
                (void)call();
        };
        return method;
    }
};

// Expands to a member's name and pointer, inside a `Describe` whose parameter is called `m`.
#define NAMED(member) #member, &std::remove_reference_t<decltype(m)>::Owner::member

template <class T>
concept Described = requires { &T::Describe; };

template <class T>
const MemberList& MembersOf()
{
    static const auto& members = *[]<class Describer>(void (*describe)(Members<Describer>&)) {
        auto* list = new Members<T>;
        if constexpr (std::is_same_v<Describer, T>)
            describe(*list);
        else
            list->template Base<Describer>();
        return list;
    }(&T::Describe);
    return members;
}

template <Described T>
    requires(!HasTextForm<T>)
struct TypeTraits<T>
{
    struct Description : TypeFor<T, RecordType>
    {
        Description() : TypeFor<T, RecordType>(typeid(T)) {}
        const MemberList& Listed() const override { return MembersOf<T>(); }
    };
};
