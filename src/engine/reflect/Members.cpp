/*
 * Looks up described members by name and copies a base type's lists into those of a derived type.
 * Lookups run from the back, so what a type lists after Inherit hides an inherited entry of the
 * same name.
 */
#include "engine/reflect/Members.h"

namespace
{
// The last one wins, so that a subclass can take over a name.
template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name)
{
    const auto found = std::ranges::find(entries.rbegin(), entries.rend(), name, &Entry::Name);
    return found == entries.rend() ? nullptr : &*found;
}

template <class Entry>
void AppendShifted(std::vector<Entry>& entries, const std::vector<Entry>& inherited, std::ptrdiff_t offset)
{
    // Makes the offset count from the derived object: a base at 16 with a field at 8 gives 24.
    for (const Entry& entry : inherited)
        entries.emplace_back(entry).Offset += offset;
}
} // namespace

std::shared_ptr<void> Method::ParseArgument(std::string_view text) const
{
    // Null for a method without a parameter, and for a parameter type with no description.
    if (!GetParameterType)
        throw std::invalid_argument(fmt::format("{} takes no argument that a template can give", Name));
    std::shared_ptr<void> argument = GetParameterType().Make();
    GetParameterType().Parse(argument.get(), text);
    return argument;
}

const Member* MemberList::FindField(std::string_view name) const
{
    return FindNamed(Fields, name);
}

const Method* MemberList::FindSetter(std::string_view name) const
{
    return FindNamed(Setters, name);
}

const Method* MemberList::FindAction(std::string_view name) const
{
    return FindNamed(Actions, name);
}

void MemberList::Inherit(const MemberList& base, std::ptrdiff_t offset)
{
    AppendShifted(Fields, base.Fields, offset);
    AppendShifted(Setters, base.Setters, offset);
    AppendShifted(Actions, base.Actions, offset);
    AppendShifted(JsonMembers, base.JsonMembers, offset);
    AppendShifted(JsonExtensions, base.JsonExtensions, offset);
    AppendShifted(AfterReadHooks, base.AfterReadHooks, offset);
    AppendShifted(Columns, base.Columns, offset);
    AppendShifted(AfterImportHooks, base.AfterImportHooks, offset);
    // These are type ids with no offset, so they are copied unshifted.
    Requirements.insert(Requirements.end(), base.Requirements.begin(), base.Requirements.end());
}
