#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// XML as the template loader sees it: elements and attributes that remember where they were written.
namespace Markup
{
struct Origin
{
    std::shared_ptr<const std::string> File;
    int Line = 0;
    // Tells apart the uses of templates within one expansion.
    int Scope = 0;

    // Throws an `AssetError` that begins with the file and line.
    [[noreturn]] void Fail(std::string_view problem) const;
};

struct Attribute
{
    std::string Name;
    std::string Value;
    Origin From;
};

struct Element
{
    std::string Tag;
    Origin From;
    std::vector<Attribute> Attributes;
    std::vector<Element> Children;
    // For an element that came from another template: that template's name, and where it was used.
    std::string DefaultName;
    std::optional<Origin> UsedAt;

    // The last attribute of that name, or null.
    const Attribute* Find(std::string_view name) const;
    const std::string& Require(std::string_view name) const;
    std::string ValueOr(std::string_view name, std::string_view fallback = {}) const;
    void Remove(std::string_view name);
};

// The document's top element.
Element Parse(std::string_view xml, std::string file);
} // namespace Markup
