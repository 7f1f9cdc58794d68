/*
 * Turns expanded markup into a detached tree of objects and writes the members of their components
 * by reflection. `Builder` works in three passes: it creates the objects and components, applies
 * attributes and <Set> elements parent before child, then checks required fields and notifies the
 * components. The order matters, because a path can name an object written later, and a child can
 * fill a field of a component above it. A `Place` carries each write from a member down through
 * records, lists and maps. `SetAttribute` shares the lookup but needs no `Builder`.
 */
#include "engine/scene/TemplateBuilder.h"

#include "engine/runtime/Strings.h"
#include "engine/runtime/TypeName.h"
#include "engine/scene/ActionBinding.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"

using Markup::Attribute;
using Markup::Element;
// Names are compared as views, which compare their lengths before their letters.
using namespace std::string_view_literals;

namespace
{
// A typed address.
struct Place
{
    const Type& Kind;
    void* Address;
};

template <class... Arguments>
[[noreturn]] void Reject(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    throw std::invalid_argument(fmt::format(format, std::forward<Arguments>(arguments)...));
}

// Gives whatever `body` throws a file and line, unless it has them.
template <class Body>
void At(const Markup::Origin& origin, std::string_view subject, Body&& body)
{
    try
    {
        body();
    }
    catch (const AssetError&)
    {
        // An inner `At` has already named the exact attribute, or a template reached through a
        // "template:" path has named its own file. Wrapping again would blame the outer element.
        throw;
    }
    catch (const std::exception& error)
    {
        origin.Fail(fmt::format("{}: {}", subject, error.what()));
    }
}

// "Label.size" names a member of that class only; "size", of the first component that has one.
struct MemberName
{
    explicit MemberName(std::string_view text, std::string_view separator = ".")
    {
        // With "Label.size" the dot is at 5, so `Class` comes from "Label" and `Name` is "size".
        // If the first part is no component, the whole text stays the name. `Name` is a view, so
        // the text has to outlive this object.
        const size_t at = text.find(separator);
        const ComponentType* named = at == text.npos ? nullptr : ComponentType::Find(text.substr(0, at));
        Class = named ? &named->Made() : nullptr;
        Name = Class ? text.substr(at + separator.size()) : text;
    }

    bool Fits(const Component& component) const { return !Class || Class->Id == component.Class().Id; }

    const ComponentType* Class;
    std::string_view Name;
};

Component* FindHolder(const Object& object, const MemberName& member)
{
    for (const auto& component : object.Components())
    {
        const MemberList& members = component->Class().Listed();
        if (member.Fits(*component) && (members.FindSetter(member.Name) || members.FindField(member.Name)))
            return component.get();
    }
    return nullptr;
}

// Returns false, having done nothing, when the name has no setter, so that the caller can fall
// back to the field. The parsed argument lives until the call is over.
bool CallSetter(Component& component, std::string_view name, std::string_view text)
{
    const Method* setter = component.Class().Listed().FindSetter(name);
    if (setter)
        setter->Call(component.Record(), setter->ParseArgument(text).get());
    return setter;
}

// Steps through an optional to its content, creating that when it is empty, so that a field inside
// can be written.
Place Present(Place place)
{
    if (place.Kind.Category != Type::Kind::Optional)
        return place;
    const auto& optional = place.Kind.As<OptionalType>();
    void* content = optional.Get(place.Address);
    return {optional.Inner(), content ? content : optional.Emplace(place.Address)};
}

Place FieldOf(Place place, std::string_view name)
{
    const Place record = Present(place);
    const bool isRecord = record.Kind.Category == Type::Kind::Record;
    const Member* field = isRecord ? record.Kind.As<RecordType>().Listed().FindField(name) : nullptr;
    if (!field)
        Reject("{} has no field \"{}\"", record.Kind.Name(), name);
    return {field->GetType(), field->In(record.Address)};
}

// The element of a list or map under that index or key, added when missing.
Place ElementOf(Place place, std::string_view key)
{
    if (place.Kind.Category == Type::Kind::Map)
    {
        const auto& map = place.Kind.As<MapType>();
        const std::shared_ptr<void> parsed = map.Key().Make();
        map.Key().Parse(parsed.get(), key);
        return {map.Mapped(), map.Insert(place.Address, parsed.get())};
    }
    if (place.Kind.Category != Type::Kind::List)
        Reject("{} has no elements", place.Kind.Name());
    const auto& list = place.Kind.As<ListType>();
    const auto index = Strings::Parse<uint32_t>(key);
    // Grows but never shrinks: index 2 in an empty list makes three elements, and index 0 in a
    // list of five leaves five.
    list.Resize(place.Address, std::max<size_t>(list.Size(place.Address), index + 1));
    if (!list.At(place.Address, index))
        Reject("write a list of switches as one attribute");
    return {list.Element(), list.At(place.Address, index)};
}

// A new last element; in a fixed array of references, the first empty one.
Place NextElement(Place list)
{
    if (list.Kind.Category != Type::Kind::List)
        Reject("{} is not a list", list.Kind.Name());
    const auto& type = list.Kind.As<ListType>();
    size_t index = type.Size(list.Address);
    if (type.Element().Category == Type::Kind::Link)
    {
        // Steps back over empty references at the end. With [A, empty, empty] the index goes from
        // 3 to 1; with [A, empty, B] it stays 3, as only a trailing gap counts.
        while (index > 0 && !type.Element().As<LinkType>().Get(type.At(list.Address, index - 1)))
            --index;
    }
    return ElementOf(list, std::to_string(index));
}

// Follows a path such as "[2].Icon".
Place Follow(Place place, std::string_view path)
{
    if (path.empty())
        return place;
    // The search starts at 1 to skip the mark that opens this step. For "[2].Icon" `end` is 3, so
    // element "2" is taken and ".Icon" is left; the next step takes field "Icon" and leaves an
    // empty path, which ends the recursion.
    const size_t end = std::min(path.find_first_of(".[", 1), path.size());
    if (path[0] == '.')
        return Follow(FieldOf(place, path.substr(1, end - 1)), path.substr(end));
    return Follow(ElementOf(place, path.substr(1, end - 2)), path.substr(end));
}

// The object itself, or its first component that the link can hold.
void Link(Place link, Object& target)
{
    const auto& type = link.Kind.As<LinkType>();
    // `Set` both tests and stores. The object is tried first, then its components in order, and
    // `none_of` stops at the first one accepted.
    if (!type.Set(link.Address, &target) &&
        std::ranges::none_of(target.Components(), [&](const auto& each) { return type.Set(link.Address, each.get()); }))
        Reject("\"{}\" has nothing that a {} can hold", target.Name(), type.Name());
}

// As `scope.FindDeep(path)`, where the subtree of the child `searched` has been searched already.
Object* FindDeepExcept(const Object& scope, std::string_view path, const Object* searched)
{
    if (const Ref<Object> found = scope.Find(path))
        return found.Get();
    for (int index = 0; index < scope.ChildCount(); ++index)
    {
        const Object& child = scope.Child(index);
        if (&child == searched)
            continue;
        if (const Ref<Object> found = child.FindDeep(path))
            return found.Get();
    }
    return nullptr;
}

// "." is the object and "../" climbs; any other path is sought below the object, then below each ancestor.
Object& ResolvePath(Object& from, std::string_view path)
{
    constexpr std::string_view kTemplate = "template:";
    // Gives the other template's shared prototype, not a copy, building it first if needed.
    if (path.starts_with(kTemplate))
        return Template::Require(path.substr(kTemplate.size()))->Prototype();
    if (path == "."sv)
        return from;
    // "../Icon" becomes "Icon" from the parent, and "../.." becomes "..", one level for each call.
    // A lone ".." turns into ".", the parent itself.
    if (path.starts_with("..") && from.Parent())
        return ResolvePath(*from.Parent(), path == ".."sv ? "." : path.substr(3));
    // Widens the search one ancestor at a time, so the nearest match wins. `searched` is the
    // branch just left, which need not be looked through again.
    for (const Object *scope = &from, *searched = nullptr; scope; searched = scope, scope = scope->Parent())
    {
        if (Object* found = FindDeepExcept(*scope, path, searched))
            return *found;
    }
    Reject("there is no object \"{}\"", path);
}

// False means that the name is none of the object's own. A scale of two numbers, such as 2 and 3,
// becomes (2, 3, 1).
bool SetObjectAttribute(Object& object, const Attribute& attribute)
{
    // The subtree exists by now, and parents are handled before their children, so a child's own
    // layer still wins.
    if (attribute.Name == "layer"sv)
        object.SetLayerRecursively(Layers::Named(attribute.Value));
    else if (attribute.Name == "position"sv)
        object.SetLocalPosition(TextForm<Vec3>::Parse(attribute.Value));
    else if (attribute.Name == "rotation"sv)
        object.SetLocalRotation(TextForm<Quat>::Parse(attribute.Value));
    else if (attribute.Name == "scale"sv && ParseNumbers(attribute.Value).size() == 2)
        object.SetLocalScale({TextForm<Vec2>::Parse(attribute.Value), 1});
    else if (attribute.Name == "scale"sv)
        object.SetLocalScale(TextForm<Vec3>::Parse(attribute.Value));
    else
        return false;
    return true;
}

bool ParseSwitch(std::string_view text)
{
    bool value = false;
    TypeOf<bool>().Parse(&value, text);
    return value;
}

// Holds the state of one build, so each tree needs a fresh one. It keeps bare pointers to the
// markup and the objects, which have to stay alive until `Build` returns.
class Builder
{
public:
    Shared<Object> Build(const Element& top)
    {
        Shared<Object> object = Object::CreateDetached("");
        BuildStructure(top, *object);
        for (const auto& [element, built] : mBuilt)
            ApplyAttributes(*element, *built);
        // `Finish` does a binary search in this, so nothing may be claimed from here on.
        std::ranges::sort(mSet);
        // Waits for all attributes, since a child's `field` attribute can be what fills a parent's
        // required field. For an element that came from a template, a missing field is reported
        // where the template is used.
        for (const auto& [element, built] : mBuilt)
            At(element->UsedAt.value_or(element->From), built->Name(), [&] { Finish(*built); });
        return object;
    }

private:
    void BuildStructure(const Element& element, Object& object)
    {
        mBuilt.emplace_back(&element, &object);
        // The written name comes first, then the template's short name, then the tag.
        object.SetName(element.ValueOr("name", element.DefaultName.empty() ? element.Tag : element.DefaultName));
        if (element.Tag != "Object"sv && element.Tag != "Scene"sv)
            AddComponent(object, element.Tag, element.From);
        for (const Attribute& attribute : element.Attributes)
        {
            if (attribute.Name != "component"sv)
                continue;
            for (const std::string& name : Strings::SplitNonEmpty(attribute.Value, " "))
                AddComponent(object, name, attribute.From);
        }
        for (const Element& child : element.Children)
        {
            if (child.Tag != "Set"sv)
                BuildStructure(child, *Object::Create("", object));
        }
    }

    void AddComponent(Object& object, const std::string& name, const Markup::Origin& origin)
    {
        const ComponentType* named = ComponentType::Find(name);
        if (!named)
            origin.Fail(fmt::format("there is no component or template \"{}\"", name));
        const ComponentType* type = &named->Made();
        const auto& present = object.Components();
        if (std::ranges::none_of(present, [&](const auto& component) { return component->Class().Id == type->Id; }))
            At(origin, name, [&] { object.Add(*type); });
        // `present` is a reference, so it now includes the new component and whatever else `Add`
        // put there. `try_emplace` keeps the scope of the first naming, and `FindEnclosing` needs
        // an entry for each component it meets.
        for (const auto& component : present)
            mScopes.try_emplace(component.get(), origin.Scope);
    }

    void ApplyAttributes(const Element& element, Object& object)
    {
        // A style goes first, so that the element's own attributes win wherever they are written.
        for (const bool styles : {true, false})
            for (const Attribute& attribute : element.Attributes)
                if ((attribute.Name == "style"sv) == styles)
                    At(attribute.From, attribute.Name, [&] { Apply(object, attribute); });
        // These come after the attributes, so a <Set> wins over an attribute that writes the same
        // member.
        for (const Element& child : element.Children)
        {
            if (child.Tag != "Set"sv)
                continue;
            const MemberName member(child.Require("member"));
            At(child.From, member.Name, [&] {
                Component* holder = FindHolder(object, member);
                if (!holder)
                    Reject("no component of \"{}\" has this member", object.Name());
                const Place place = Claim(*holder, member.Name);
                // The list starts empty, so the items replace defaults and those of an earlier
                // <Set>. Objects further down are handled later and can still add to it through
                // `field`.
                if (place.Kind.Category == Type::Kind::List)
                    place.Kind.As<ListType>().Resize(place.Address, 0);
                Fill(place, child, object);
            });
        }
    }

    // Tries the reserved names first, then members of components, then "Label.enabled", then the
    // object's own attributes. So a component with a member called "position" gets that attribute
    // before the object does.
    void Apply(Object& object, const Attribute& attribute)
    {
        const MemberName member(attribute.Name);
        if (attribute.Name == "name"sv || attribute.Name == "component"sv)
            return;
        if (attribute.Name == "active"sv)
            return object.SetActive(ParseSwitch(attribute.Value));
        if (attribute.Name == "field"sv)
        {
            for (const std::string& path : Strings::SplitNonEmpty(attribute.Value, " "))
                BindField(object, path, attribute.From.Scope);
            return;
        }

        if (Component* holder = FindHolder(object, member))
        {
            if (!CallSetter(*holder, member.Name, attribute.Value))
                Write(Claim(*holder, member.Name), attribute, object);
        }
        else if (member.Class && member.Name == "enabled"sv)
            Carried(object, member).SetEnabled(ParseSwitch(attribute.Value));
        else if (!SetObjectAttribute(object, attribute))
            Reject("no component of \"{}\" has this member", object.Name());
    }

    static Component& Carried(const Object& object, const MemberName& member)
    {
        const auto found =
            std::ranges::find_if(object.Components(), [&](const auto& each) { return member.Fits(*each); });
        if (found == object.Components().end())
            Reject("\"{}\" has no {}", object.Name(), member.Class->Name());
        return **found;
    }

    // The component's field, which from now on counts as set.
    Place Claim(Component& component, std::string_view name)
    {
        const Member* field = component.Class().Listed().FindField(name);
        if (!field)
            Reject("this member can only be written as an attribute");
        // Counts as set before anything is written. A field claimed twice is listed twice, which
        // does not disturb the binary search.
        mSet.push_back(field->In(component.Record()));
        return {field->GetType(), field->In(component.Record())};
    }

    void Write(Place place, const Attribute& attribute, Object& object)
    {
        const Type& type = place.Kind;
        if (type.Category == Type::Kind::Event)
            BindAction(place, attribute, object);
        else if (type.Category == Type::Kind::Link)
            Link(place, ResolvePath(object, attribute.Value));
        else if (type.Category == Type::Kind::List && type.As<ListType>().Element().Category == Type::Kind::Link)
        {
            // References are added after those already in the list: with one present, "A, B" makes
            // three.
            for (const std::string& path : Strings::SplitNonEmpty(attribute.Value, ", "))
                Link(NextElement(place), ResolvePath(object, path));
        }
        else
            type.Parse(place.Address, attribute.Value);
    }

    // <Set> and <Item>: attributes are a record's fields or a "value"; <Item> children are elements.
    void Fill(Place place, const Element& element, Object& object)
    {
        for (const Attribute& attribute : element.Attributes)
        {
            if (attribute.Name == (element.Tag == "Set"sv ? "member"sv : "key"sv))
                continue;
            At(attribute.From, attribute.Name,
               [&] { Write(attribute.Name == "value"sv ? place : FieldOf(place, attribute.Name), attribute, object); });
        }
        for (const Element& child : element.Children)
        {
            // The place is found anew for each child, because adding an element can move the
            // others.
            At(child.From, child.Tag, [&] {
                if (child.Tag == "Set"sv)
                    Fill(FieldOf(place, child.Require("member")), child, object);
                else if (child.Tag != "Item"sv)
                    Reject("only <Set> and <Item> belong here");
                else
                    Fill(child.Find("key") ? ElementOf(place, child.Require("key")) : NextElement(place), child,
                         object);
            });
        }
    }

    // The nearest enclosing component that passes the test; one named in the same template comes first.
    Component* FindEnclosing(Object* start, int scope, const std::function<bool(const Component&)>& test) const
    {
        // The first pass takes only components named in the same template use as the text, however
        // far up they are; the second takes any. So a widget from another template that lies
        // between, with a member of the same name, does not catch the binding.
        for (const bool sameTemplateOnly : {true, false})
        {
            for (Object* object = start; object; object = object->Parent())
            {
                for (const auto& component : object->Components())
                {
                    if ((!sameTemplateOnly || mScopes.at(component.get()) == scope) && test(*component))
                        return component.get();
                }
            }
        }
        return nullptr;
    }

    void BindField(Object& object, std::string_view text, int scope)
    {
        // For "Tabs::Pages[2].Icon" the class is Tabs, `name` is "Pages" and "[2].Icon" is left to
        // follow. The separator is "::" because dots belong to the path.
        const MemberName member(text, "::");
        const std::string_view name = member.Name.substr(0, member.Name.find_first_of(".["));
        const auto hasField = [&](const Component& each) {
            return member.Fits(each) && each.Class().Listed().FindField(name);
        };
        // Starts at the parent, so a component on the object itself is used only when nothing
        // above has the field.
        Component* holder = FindEnclosing(object.Parent(), scope, hasField);
        if (!holder)
            holder = FindEnclosing(&object, scope, hasField);
        if (!holder)
            Reject("no enclosing component has a field \"{}\"", name);

        const Place named = Follow(Claim(*holder, name), member.Name.substr(name.size()));
        // A list takes one more element for each object, so three buttons with the same `field`
        // fill 0, 1 and 2 of an empty list, in markup order.
        const Place link = named.Kind.Category == Type::Kind::List ? NextElement(named) : named;
        if (link.Kind.Category != Type::Kind::Link)
            Reject("\"{}\" is not a reference", text);
        // Without this, the later of two objects would silently replace the first.
        if (link.Kind.As<LinkType>().Get(link.Address))
            Reject("\"{}\" is bound twice", text);
        Link(link, object);
    }

    // Blank-separated calls, each "OnTap" or "OnTab(2)".
    void BindAction(Place event, const Attribute& attribute, Object& object)
    {
        // In "OnTap OnTab(2)" the first name ends at 5, and the blank after it is dropped. For
        // "OnTab(2)" `open` is 5 and `end` is 7, so the argument is "2". An argument may hold
        // blanks, but ends at the first closing bracket.
        for (std::string_view rest = attribute.Value; !rest.empty();)
        {
            const size_t open = std::min(rest.find_first_of("( "), rest.size());
            const bool hasArgument = rest.substr(open).starts_with('(');
            const size_t end = hasArgument ? rest.find(')') : open;
            if (end == rest.npos)
                Reject("a bracket is not closed");
            std::optional<std::string_view> argument;
            if (hasArgument)
                argument = rest.substr(open + 1, end - open - 1);
            BindCall(event, MemberName(rest.substr(0, open), "::"), argument, object, attribute.From.Scope);
            rest.remove_prefix(std::min(rest.find_first_not_of(' ', end + hasArgument), rest.size()));
        }
    }

    void BindCall(Place event, const MemberName& name, std::optional<std::string_view> argument, Object& object,
                  int scope)
    {
        // Unlike `BindField`, this begins at the object itself, so a component can answer an event
        // of its own object.
        Component* target = FindEnclosing(&object, scope, [&](const Component& each) {
            return name.Fits(each) && each.Class().Listed().FindAction(name.Name);
        });
        if (!target)
            Reject("no enclosing component has an action \"{}\"", name.Name);
        const Method* action = target->Class().Listed().FindAction(name.Name);
        // A call without brackets relies on the event's own argument, so the types have to be the
        // same unless the action takes none.
        if (!argument && *action->Parameter != typeid(void) &&
            *action->Parameter != event.Kind.As<EventType>().FirstArgument)
            Reject("{} needs a {}, which the event does not give", name.Name, TypeName(*action->Parameter));
        // A written argument is parsed here, once, so bad text fails with its line and not when
        // the event is raised.
        auto binding = std::make_shared<ActionBinding>(action, argument ? action->ParseArgument(*argument) : nullptr);
        ActionBinding::Subscribe(*static_cast<EventBase*>(event.Address), *target, std::move(binding));
    }

    void Finish(Object& object) const
    {
        for (const auto& component : object.Components())
        {
            for (const Member& field : component->Class().Listed().Fields)
            {
                // Fields are known by their addresses, so a record must stay where it was when
                // `Claim` noted it.
                if (field.Required && !std::ranges::binary_search(mSet, field.In(component->Record())))
                    Reject("{} needs its field \"{}\"", component->Class().Name(), field.Name);
            }
            // By now the attributes of the whole tree are in place, not only those of this
            // component.
            component->NotifyMembersChanged();
        }
    }

    std::vector<std::pair<const Element*, Object*>> mBuilt;
    // The id of the template use that first named each component.
    std::unordered_map<const Component*, int> mScopes;
    // The addresses of the fields set so far, sorted before the required ones are checked.
    std::vector<const void*> mSet;
};
} // namespace

Shared<Object> BuildTemplate(const Element& top)
{
    return Builder().Build(top);
}

// A field is read by its type's own parser, so object paths, action names and attributes of the
// object itself, such as "position", get no special treatment here. Parse errors reach the caller
// without a file or line added.
bool SetAttribute(Object& object, std::string_view name, std::string_view text)
{
    const MemberName member(name);
    Component* holder = FindHolder(object, member);
    if (holder && !CallSetter(*holder, member.Name, text))
    {
        // `FindHolder` saw a setter or a field, and there was no setter, so the field exists.
        const Member& field = *holder->Class().Listed().FindField(member.Name);
        field.GetType().Parse(field.In(holder->Record()), text);
    }
    if (holder)
        holder->NotifyMembersChanged();
    return holder;
}
