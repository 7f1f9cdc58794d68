#pragma once

#include "engine/io/Package.h"

// Finds assets by name alone: in the built-in package first, then in every open one, oldest first.
class Assets
{
public:
    // What ships inside the application; an empty package until one is set.
    static Package& BuiltIn();
    static void SetBuiltIn(std::shared_ptr<Package> package);

    // Makes a package searchable, in place of an open one of the same name.
    static void Open(std::shared_ptr<Package> package);
    static void Close(std::string_view name);
    // Forgets every package, the built-in one included, and with them the assets that nobody else holds.
    static void CloseAll();

    // The open package of that name, or null.
    static std::shared_ptr<Package> Named(std::string_view name);
    // Every package, in search order.
    static const std::vector<std::shared_ptr<Package>>& Packages();

    // Null when no package has the asset.
    template <class T>
    static std::shared_ptr<T> Find(std::string_view name)
    {
        const std::shared_ptr<Package> package = Holder<T>(name);
        return package ? package->Load<T>(name) : nullptr;
    }

    template <class T>
    static bool Contains(std::string_view name)
    {
        return Holder<T>(name) != nullptr;
    }

    // The names of all assets of a type, package by package.
    template <class T>
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& package : Packages())
            for (std::string& name : package->template Names<T>())
                names.push_back(std::move(name));
        return names;
    }

private:
    template <class T>
    static std::shared_ptr<Package> Holder(std::string_view name)
    {
        return HolderOf(name, T::kExtensions);
    }
    // The first package in search order with a file of that name and one of the extensions, tried in their order.
    static std::shared_ptr<Package> HolderOf(std::string_view name, std::span<const std::string_view> extensions);
};
