#pragma once

#include "engine/io/Package.h"
#include "engine/scene/Markup.h"
#include "engine/scene/Object.h"

// A stored tree of objects: a screen, a widget, a preset or a scene. docs/templates.md describes the format.
class Template
{
public:
    static constexpr std::string_view kExtensions[] = {".xml"};
    static std::shared_ptr<Template> Decode(const AssetFile& file);
    static Shared<Template> FromText(std::string name, std::string_view xml);
    // From the open packages; throws when there is none of that name.
    static Shared<Template> Require(std::string_view name);

    Template(std::string name, Markup::Element markup) : mName(std::move(name)), mMarkup(std::move(markup)) {}

    const std::string& Name() const { return mName; }
    const Markup::Element& Source() const { return mMarkup; }
    bool IsScene() const { return mMarkup.Tag == "Scene"; }
    // It has required parameters, so it can only be used from another template.
    bool NeedsArguments() const;

    // The never-active tree that instances are copied from; it lasts for the whole run. It is built on first use,
    // which throws an `AssetError` with the file and line of anything wrong.
    Object& Prototype() const;

    Ref<Object> Instantiate(Ref<Object> parent = nullptr) const;
    // Returns that component of the instance's top object.
    template <class T>
    Ref<T> Instantiate(Ref<Object> parent = nullptr) const
    {
        return Instantiate(std::move(parent))->Get<T>();
    }

private:
    std::string mName;
    Markup::Element mMarkup;
    mutable Object* mPrototype = nullptr;
    mutable bool mBuilding = false;
};
