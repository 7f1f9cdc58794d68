/*
 * Resolves nested templates, parameters, conditions and repeats into plain markup for
 * `BuildTemplate`. `ExpandOne` and `Use` call each other: `ExpandOne` resolves an element and its
 * children in the scope where they are written and, if the tag names a template, hands the result
 * to `Use`. That opens a new `Scope`, expands the template's own markup and merges the user's
 * attributes and children into it. Each scope has its own id, stamped on origins, by which the
 * builder later tells in which template use a name was written.
 */
#include "engine/scene/TemplateExpander.h"

#include "engine/io/Assets.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Template.h"

using Markup::Attribute;
using Markup::Element;
// Names are compared as views, which compare their lengths before their letters.
using namespace std::string_view_literals;

namespace
{
// One use of one template.
struct Scope
{
    int Id;
    const Template& Source;
    const Scope* User;
    // A declared parameter that has no value maps to nothing.
    std::map<std::string, std::optional<Attribute>, std::less<>> Parameters;
    // The user's children, already expanded, until a <Children> element takes them.
    std::vector<Element> Given;

    bool IsUsing(std::string_view name) const { return Source.Name() == name || (User && User->IsUsing(name)); }
};

bool IsNameLetter(char letter)
{
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
}

// Nothing when the value uses a parameter that has none. A value that is just one parameter keeps its origin.
std::optional<Attribute> Substitute(Attribute attribute, const Scope& scope)
{
    attribute.From.Scope = scope.Id;
    if (attribute.Value.find('$') == std::string::npos)
        return attribute;
    const std::string text = std::exchange(attribute.Value, {});
    attribute.Value.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        const size_t start = at++;
        // "$$" stands for one dollar sign, and the second is skipped.
        if (text[start] != '$' || text[at] == '$')
        {
            at += text[start] == '$';
            attribute.Value += text[start];
            continue;
        }
        const bool braced = text[at] == '{';
        const auto nameBegin = text.begin() + at + braced;
        const std::string_view name(nameBegin, std::find_if_not(nameBegin, text.end(), IsNameLetter));
        // For "${width}px" with a width of 20, `at` is 1 and moves by 5 + 2 to 8, and the result
        // is "20px".
        at += name.size() + 2 * braced;

        const auto parameter = scope.Parameters.find(name);
        if (parameter == scope.Parameters.end())
            attribute.From.Fail(fmt::format("there is no parameter \"{}\"", name));
        if (!parameter->second)
            return std::nullopt;
        attribute.Value += parameter->second->Value;
        // The scope comes with the origin, so an action or field name handed in as a parameter is
        // looked up from the template that wrote it, not from this one.
        if (start == 0 && at >= text.size())
            attribute.From = parameter->second->From;
    }
    return attribute;
}

// A parameter without a value, an empty text and "false" do not hold; anything else does, "0"
// included.
bool Holds(const Attribute& condition, const Scope& scope)
{
    const std::optional<Attribute> resolved = Substitute(condition, scope);
    return resolved && !resolved->Value.empty() && resolved->Value != "false"sv;
}

void ApplyCase(const Element& parameter, Scope& scope, const std::set<std::string>& given)
{
    // A copy, because the loop below can write to any parameter, this one included.
    const std::optional<Attribute> value = scope.Parameters.at(parameter.Require("name"));
    if (!value || parameter.Children.empty())
        return;
    const auto chosen = std::ranges::find_if(
        parameter.Children, [&](const Element& option) { return option.Require("is") == value->Value; });
    if (chosen == parameter.Children.end())
        value->From.Fail(
            fmt::format("{} has no {} \"{}\"", scope.Source.Name(), parameter.Require("name"), value->Value));
    for (const Attribute& attribute : chosen->Attributes)
    {
        if (attribute.Name != "is"sv && !scope.Parameters.contains(attribute.Name))
            attribute.From.Fail(fmt::format("there is no parameter \"{}\"", attribute.Name));
        // What the use gives itself wins over the case, and the case wins over a default.
        if (attribute.Name != "is"sv && !given.contains(attribute.Name))
            scope.Parameters[attribute.Name] = Substitute(attribute, scope);
    }
}

// Moves the attributes that are parameters from `use` into the scope.
void BindParameters(Element& use, Scope& scope)
{
    auto declared =
        scope.Source.Source().Children | std::views::filter([](auto& child) { return child.Tag == "Param"sv; });
    std::set<std::string> given;
    for (const Element& parameter : declared)
    {
        const std::string& name = parameter.Require("name");
        std::optional<Attribute> value;
        // Attributes that came to nothing are already gone from `use`, so passing on a parameter
        // without a value falls back to the default here.
        if (const Attribute* argument = use.Find(name))
        {
            value = *argument;
            given.insert(name);
        }
        else if (parameter.ValueOr("required") == "true"sv)
            use.From.Fail(fmt::format("{} needs \"{}\"", scope.Source.Name(), name));
        else if (const Attribute* fallback = parameter.Find("default"))
            value = Substitute(*fallback, scope);
        // Stored one by one, so a default can use only the parameters declared above it.
        scope.Parameters[name] = std::move(value);
        use.Remove(name);
    }
    // Waits for all defaults, which would otherwise overwrite what a case sets. A case may set a
    // parameter declared further down, whose own cases then follow the new value.
    for (const Element& parameter : declared)
        ApplyCase(parameter, scope, given);
}

void Append(auto& list, auto&& more)
{
    std::ranges::move(more, std::back_inserter(list));
}

// Leaves the children meant for other places in their order. What is taken is gone, so a second
// <Children> of the same name, or the next copy of a repeated element, gets nothing.
std::vector<Element> TakeGiven(Scope& scope, std::string_view place)
{
    std::vector<Element> taken;
    for (Element& child : std::exchange(scope.Given, {}))
    {
        const bool belongs = child.ValueOr("into") == place;
        if (belongs)
            child.Remove("into");
        (belongs ? taken : scope.Given).push_back(std::move(child));
    }
    return taken;
}

// The first descendant along the path of names, which may skip levels.
Element* FindPart(Element& element, std::string_view path)
{
    // "Row/Icon" finds a Row and then an Icon at any depth below it. Children of this level are
    // tried before deeper ones, and a Row without an Icon does not stop the search.
    const size_t slash = path.find('/');
    for (Element& child : element.Children)
    {
        if (child.ValueOr("name") != path.substr(0, slash))
            continue;
        if (Element* found = slash == path.npos ? &child : FindPart(child, path.substr(slash + 1)))
            return found;
    }
    for (Element& child : element.Children)
    {
        if (Element* found = FindPart(child, path))
            return found;
    }
    return nullptr;
}

bool AddsUp(const Attribute& attribute)
{
    return attribute.Name == "component"sv || attribute.Name == "field"sv;
}

// Later attributes replace earlier ones, except those that add up. The replacing ones go last, in their order.
void Override(Element& element, Element with)
{
    // An element with width=1 field=A, overridden by width=2 field=B, ends up with field=A width=2
    // field=B. Within `with`, only attributes after the current one are compared, so the last of
    // several equal names is kept and those already moved out are not looked at again.
    const auto replaced = [&](const Attribute& attribute, auto later) {
        return !AddsUp(attribute) && std::any_of(later, with.Attributes.end(), [&](const Attribute& replacing) {
            return replacing.Name == attribute.Name;
        });
    };
    std::erase_if(element.Attributes,
                  [&](const Attribute& attribute) { return replaced(attribute, with.Attributes.begin()); });
    element.Attributes.reserve(element.Attributes.size() + with.Attributes.size());
    for (auto attribute = with.Attributes.begin(); attribute != with.Attributes.end(); ++attribute)
        if (!replaced(*attribute, attribute + 1))
            element.Attributes.push_back(std::move(*attribute));
    element.Children.reserve(element.Children.size() + with.Children.size());
    Append(element.Children, with.Children);
}

class Expander
{
public:
    // `use` is the using element, with its attributes and children already expanded.
    Element Use(const Template& source, Element use, const Scope* user)
    {
        Scope scope{++mLastScope, source, user};
        BindParameters(use, scope);
        std::vector<Element> changes, sets;
        // Changes wait until the template is expanded, but `Given` must be filled before, because
        // <Children> takes from it during the expansion.
        for (Element& child : std::exchange(use.Children, {}))
            (child.Tag == "Change"sv ? changes : child.Tag == "Set"sv ? sets : scope.Given).push_back(std::move(child));

        Element result = ExpandOne(source.Source(), scope);
        // Children without `into` that no <Children> took go below the template's top element.
        // Whatever is still left names a place that the template does not have.
        use.Children = TakeGiven(scope, "");
        if (!scope.Given.empty())
            scope.Given[0].From.Fail(
                fmt::format("{} has no place \"{}\"", source.Name(), scope.Given[0].ValueOr("into")));
        Append(use.Children, sets);
        // Has to come before `use` is moved from. If the template's top element is itself a use,
        // the outer one replaces the inner here.
        result.UsedAt = use.From;
        Override(result, std::move(use));

        for (Element& change : changes)
        {
            // The search runs over the merged result, so a change can also reach parts of nested
            // templates and children that were handed in.
            Element* part = FindPart(result, change.Require("part"));
            if (!part)
                change.From.Fail(fmt::format("{} has no part \"{}\"", source.Name(), change.Require("part")));
            change.Remove("part");
            Override(*part, std::move(change));
        }
        return result;
    }

private:
    std::vector<Element> ExpandAll(const Element& element, Scope& scope)
    {
        const Attribute* condition = element.Find("if");
        const Attribute* exception = element.Find("unless");
        if (element.Tag == "Param"sv || (condition && !Holds(*condition, scope)) ||
            (exception && Holds(*exception, scope)))
            return {};
        // Comes after the conditions, so a <Children> that is switched off leaves the children for
        // another.
        if (element.Tag == "Children"sv)
            return TakeGiven(scope, element.ValueOr("name"));
        const Attribute* repeat = element.Find("repeat");
        std::vector<Element> copies;
        if (!repeat)
        {
            // Moved in: a braced list would copy the whole expanded subtree at every level.
            copies.push_back(ExpandOne(element, scope));
            return copies;
        }

        const std::optional<Attribute> countText = Substitute(*repeat, scope);
        const std::optional<int> count = countText ? Strings::TryParse<int>(countText->Value) : std::nullopt;
        if (!count)
            repeat->From.Fail("\"repeat\" needs a count");
        // `index` and `number` hide those of an enclosing repeat, which come back afterwards. A
        // repeat of 2 gives index 0, 1 and number 1, 2; zero or less gives no copies. The
        // conditions above were tested once, before the first copy.
        const auto outer = scope.Parameters;
        Markup::Origin counter = repeat->From;
        counter.Scope = scope.Id;
        for (int index = 0; index < *count; ++index)
        {
            scope.Parameters["index"] = Attribute{"index", std::to_string(index), counter};
            scope.Parameters["number"] = Attribute{"number", std::to_string(index + 1), counter};
            copies.push_back(ExpandOne(element, scope));
        }
        scope.Parameters = outer;
        return copies;
    }

    Element ExpandOne(const Element& element, Scope& scope)
    {
        Element result{element.Tag, element.From};
        result.From.Scope = scope.Id;
        result.Attributes.reserve(element.Attributes.size());
        result.Children.reserve(element.Children.size());
        for (const Attribute& attribute : element.Attributes)
        {
            if (attribute.Name == "if"sv || attribute.Name == "unless"sv || attribute.Name == "repeat"sv)
                continue;
            if (std::optional<Attribute> resolved = Substitute(attribute, scope))
                result.Attributes.push_back(*std::move(resolved));
        }
        // Children are expanded before a template receives them, so their parameters are those of
        // the scope that wrote them.
        for (const Element& child : element.Children)
            Append(result.Children, ExpandAll(child, scope));

        const bool isInclude = result.Tag == "Include"sv;
        const std::string name = isInclude ? result.Require("template") : result.Tag;
        // Inside a template, its own name means the component that it dresses.
        const bool isOwnName = !isInclude && scope.Source.Name() == name;
        const std::shared_ptr<Template> used = isOwnName || IsBuiltInTag(name) ? nullptr : FindTemplate(name);
        if (!used && isInclude)
            result.From.Fail(fmt::format("there is no template \"{}\"", name));
        if (!used)
            return result;
        if (scope.IsUsing(name))
            result.From.Fail(fmt::format("{} includes itself", name));
        if (isInclude)
            result.Remove("template");
        Element expanded = Use(*used, std::move(result), &scope);
        expanded.DefaultName = name.substr(name.rfind('/') + 1);
        return expanded;
    }

    static bool IsBuiltInTag(std::string_view tag)
    {
        return tag == "Object"sv || tag == "Scene"sv || tag == "Set"sv || tag == "Item"sv || tag == "Change"sv;
    }

    // A window names the same widgets and components many times; the packages stay as they are while it expands.
    std::shared_ptr<Template> FindTemplate(const std::string& name)
    {
        // Misses are remembered too, as null, since a tag for a plain component finds no template.
        const auto known = mTemplates.find(name);
        return known != mTemplates.end() ? known->second
                                         : mTemplates.emplace(name, Assets::Find<Template>(name)).first->second;
    }

    int mLastScope = 0;
    std::unordered_map<std::string, std::shared_ptr<Template>> mTemplates;
};
} // namespace

// Starts as a use without arguments or children, so a template with required parameters fails
// here. The null user ends the chain that `IsUsing` follows.
Element ExpandTemplate(const Template& source)
{
    return Expander().Use(source, {source.Name(), source.Source().From}, nullptr);
}
