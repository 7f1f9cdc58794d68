#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/OrderedMap.h"
#include "tools/packer/SourceFile.h"

#include <map>
#include <optional>

// One line of a model description: a verb, then names, numbers and `key=value` options in any order.
struct Statement
{
    explicit Statement(const WordLine& line);

    [[noreturn]] void Fail(const std::string& problem) const;
    // Fails on a lower-case option or flag that is not among the blank-separated ones.
    void Allow(std::string_view known) const;
    void AllowOptions(std::string_view known) const;
    const std::string& Name(size_t index) const;
    bool Has(std::string_view flag) const;
    std::string Text(const std::string& option, std::string fallback = {}) const;
    std::vector<std::string> Texts(const std::string& option) const;
    std::vector<float> List(const std::string& option) const;
    float Number(const std::string& option, float fallback) const;
    // A single number stands for every coordinate.
    Vec2 Pair(const std::string& option, Vec2 fallback) const;
    Vec3 Triple(const std::string& option, Vec3 fallback) const;
    // Three of the line's bare numbers.
    Vec3 Point(size_t first) const;

    SourceLine Where;
    std::string Verb;
    // Everything after the verb, as written.
    std::string Rest;
    std::vector<std::string> Names;
    std::vector<float> Numbers;
    OrderedMap<std::string, std::string> Options;
};

// A heading such as "part hat" and the lines under it.
struct Block
{
    Statement Head;
    Destination Target;
    std::vector<Statement> Lines;

    const std::string& Name() const { return Head.Name(0); }
};

// Every rig, motion, part, model and portrait that the content describes.
class ModelLibrary
{
public:
    explicit ModelLibrary(const std::vector<SourceFile>& sources);

    // Fails at `user` when there is none.
    const Block& Require(const std::string& kind, const std::string& name, const Statement& user) const;
    std::vector<const Block*> All(std::string_view kind) const;
    // All the descriptions in one text, to key cached results with.
    const std::string& FullText() const { return mFullText; }

private:
    std::map<std::pair<std::string, std::string>, Block> mBlocks;
    std::string mFullText;
};
