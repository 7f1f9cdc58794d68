/*
 * Turns markup from a package or from plain text into a template, and builds its prototype on
 * first use. `Prototype` passes the markup through `ExpandTemplate` and then `BuildTemplate`, and
 * keeps the result for later calls. A build that throws stores nothing, so the next call starts
 * afresh.
 */
#include "engine/scene/Template.h"

#include "engine/io/Assets.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/TemplateExpander.h"

using namespace std::string_view_literals;

std::shared_ptr<Template> Template::Decode(const AssetFile& file)
{
    return std::make_shared<Template>(file.Name, Markup::Parse(file.Bytes, file.SourcePath));
}

Shared<Template> Template::FromText(std::string name, std::string_view xml)
{
    return MakeShared<Template>(name, Markup::Parse(xml, name));
}

Shared<Template> Template::Require(std::string_view name)
{
    Shared<Template> found = Assets::Find<Template>(name);
    if (!found)
        ThrowMissingAsset(typeid(Template), name);
    return found;
}

bool Template::NeedsArguments() const
{
    return std::ranges::any_of(mMarkup.Children, [](const Markup::Element& child) {
        return child.Tag == "Param"sv && child.ValueOr("required") == "true"sv;
    });
}

Object& Template::Prototype() const
{
    if (mPrototype)
        return *mPrototype;
    // A "template:" path met while building can lead back here, which would otherwise recurse
    // without end.
    if (std::exchange(mBuilding, true))
        mMarkup.From.Fail("the template refers to itself");
    // Set up after the check, so that a nested call that fails leaves the flag to the outer build.
    const ScopeGuard built([this] { mBuilding = false; });

    // Components keep references into prototypes, which must survive the closing of a package.
    static auto& prototypes = *new std::vector<Shared<Object>>;
    Markup::Element expanded = ExpandTemplate(*this);
    if (!expanded.Find("name"))
        expanded.Attributes.push_back({"name", mName.substr(mName.rfind('/') + 1), expanded.From});
    mPrototype = prototypes.emplace_back(BuildTemplate(expanded)).get();
    return *mPrototype;
}

Ref<Object> Template::Instantiate(Ref<Object> parent) const
{
    return ::Instantiate(Prototype(), std::move(parent));
}
