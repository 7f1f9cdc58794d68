#include "engine/io/Assets.h"

#include <algorithm>
#include <unordered_map>

namespace
{
using PackageList = std::vector<std::shared_ptr<Package>>;

PackageList NothingOpen()
{
    return {Package::InMemory("built-in", {})};
}

// The built-in package is always the first.
PackageList& SearchList()
{
    static PackageList sPackages = NothingOpen();
    return sPackages;
}

struct PathHash
{
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

// Each path to the first package in search order that has it. Templates and sprites are sought by name many times for
// each window, mostly in vain, so one lookup replaces a search of every package. Made again after the list changes.
using PathIndex = std::unordered_map<std::string, size_t, PathHash, std::equal_to<>>;

std::optional<PathIndex>& Index()
{
    static std::optional<PathIndex> sIndex;
    return sIndex;
}

const PathIndex& CurrentIndex()
{
    std::optional<PathIndex>& index = Index();
    if (!index)
    {
        index.emplace();
        for (size_t at = 0; at < SearchList().size(); ++at)
            for (std::string& path : SearchList()[at]->Paths())
                index->try_emplace(std::move(path), at);
    }
    return *index;
}

PackageList::iterator FindOpen(std::string_view name)
{
    return std::find_if(SearchList().begin() + 1, SearchList().end(),
                        [&](const auto& package) { return package->Name() == name; });
}
} // namespace

Package& Assets::BuiltIn()
{
    return *SearchList().front();
}

void Assets::SetBuiltIn(std::shared_ptr<Package> package)
{
    SearchList().front() = std::move(package);
    Index().reset();
}

void Assets::Open(std::shared_ptr<Package> package)
{
    Close(package->Name());
    SearchList().push_back(std::move(package));
    Index().reset();
}

void Assets::Close(std::string_view name)
{
    if (const auto open = FindOpen(name); open != SearchList().end())
        SearchList().erase(open);
    Index().reset();
}

void Assets::CloseAll()
{
    SearchList() = NothingOpen();
    Index().reset();
}

std::shared_ptr<Package> Assets::Named(std::string_view name)
{
    const auto open = FindOpen(name);
    return open != SearchList().end() ? *open : nullptr;
}

const std::vector<std::shared_ptr<Package>>& Assets::Packages()
{
    return SearchList();
}

std::shared_ptr<Package> Assets::HolderOf(std::string_view name, std::span<const std::string_view> extensions)
{
    const PathIndex& index = CurrentIndex();
    // The earliest package wins, whichever of the extensions it has.
    std::optional<size_t> first;
    std::string path;
    for (const std::string_view extension : extensions)
    {
        path.assign(name).append(extension);
        if (const auto found = index.find(std::string_view(path)); found != index.end())
            first = std::min(first.value_or(found->second), found->second);
    }
    return first ? SearchList()[*first] : nullptr;
}
