#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The bundle name of the resources that ship inside the application.
inline constexpr std::string_view kBuiltInBundle = "builtin";
// No archive: its files lie on the CDN one by one, for fetching by address.
inline constexpr std::string_view kWebBundle = "web";

// A place in the content. Line 0 stands for the whole file.
struct SourceLine
{
    std::string File;
    int Line = 0;

    std::string Text() const;
};

// A mistake in the content. Thrown inside a step, it is reported with its place.
class ContentError : public std::runtime_error
{
public:
    ContentError(SourceLine where, const std::string& problem) : runtime_error(problem), Where(std::move(where)) {}

    SourceLine Where;
};

// Where the sources of a folder go, as its nearest `bundle.txt` says.
struct Destination
{
    std::vector<std::string> Bundles;
    std::string Prefix; // Put before each asset's name.
};

// A line of a source split at white space.
struct WordLine
{
    SourceLine Where;
    std::vector<std::string> Words;
};

// One authored file.
struct SourceFile
{
    std::filesystem::path FullPath;
    std::string Path; // As errors show it: "content/art/ui/star.svg".
    Destination Target;

    std::string Stem() const { return FullPath.stem().string(); }
    std::string Extension() const { return FullPath.extension().string(); }
    SourceLine At(int line = 0) const { return {Path, line}; }

    std::string Read() const;
    // Leaves out blank lines and those that begin with '#'.
    std::vector<WordLine> ReadWordLines() const;
};
