#include "engine/io/Assets.h"

#include <algorithm>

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
}

void Assets::Open(std::shared_ptr<Package> package)
{
    Close(package->Name());
    SearchList().push_back(std::move(package));
}

void Assets::Close(std::string_view name)
{
    if (const auto open = FindOpen(name); open != SearchList().end())
        SearchList().erase(open);
}

void Assets::CloseAll()
{
    SearchList() = NothingOpen();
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
