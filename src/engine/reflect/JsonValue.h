#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace boost::json
{
class value;
}

class MemberList;

// Malformed JSON, or a value that does not fit its member. The message begins with the member's path.
class JsonError : public std::runtime_error
{
public:
    explicit JsonError(const std::string& problem) : JsonError("", problem) {}

    // The same error as seen from one level further out; `step` is a member name or "[index]".
    static JsonError Inside(std::string_view step, const std::exception& error);

private:
    JsonError(std::string path, const std::string& problem);

    std::string mPath;
    std::string mProblem;
};

// A node of a JSON tree; null by default. Copies are cheap, and changing one never shows in another.
class JsonValue
{
public:
    JsonValue() = default;
    JsonValue(bool value);
    JsonValue(int value) : JsonValue(int64_t{value}) {}
    JsonValue(int64_t value);
    JsonValue(uint64_t value);
    JsonValue(double value);
    JsonValue(std::string_view text);
    JsonValue(const std::string& text) : JsonValue(std::string_view(text)) {}
    JsonValue(const char* text) : JsonValue(std::string_view(text)) {}

    static JsonValue Object();
    static JsonValue Array();
    // Throws JsonError.
    static JsonValue Parse(std::string_view json);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsArray() const;
    bool IsObject() const;

    // A string's own text; nothing for null; the JSON form of anything else.
    std::string Text() const;
    // Compact, with members in their order.
    std::string ToJson() const;

    bool Has(std::string_view name) const;
    // Null when this is no object or has no such member.
    JsonValue operator[](std::string_view name) const;
    // Empty unless this is an object, or an array.
    std::vector<std::pair<std::string, JsonValue>> Entries() const;
    std::vector<JsonValue> Elements() const;

    // Both turn a null into an object, or an array, first.
    JsonValue& Set(std::string_view name, const JsonValue& value);
    JsonValue& Append(const JsonValue& value);

    bool operator==(const JsonValue& other) const;

    // For code that uses the JSON library itself.
    explicit JsonValue(boost::json::value&& tree);
    const boost::json::value& Native() const;
    // `node` is a part of this tree.
    JsonValue Part(const boost::json::value& node) const;

private:
    boost::json::value& Unshared();

    std::shared_ptr<boost::json::value> mNode;
};

// The members of an incoming object that its record does not declare. It keeps the whole document alive, so an
// after-read hook that has no more use for it clears it.
class JsonExtensionData
{
public:
    JsonExtensionData() = default;
    JsonExtensionData(JsonValue object, const MemberList* declared = nullptr)
        : mObject(std::move(object)), mDeclared(declared)
    {
    }

    bool Has(std::string_view name) const { return mObject.Has(name) && !IsDeclared(name); }
    // Null when absent.
    JsonValue operator[](std::string_view name) const;
    std::vector<std::pair<std::string, JsonValue>> Entries() const;
    // The object, for a hook that picks out many members in one pass. It may hold the declared members too: read from
    // a tree it is the whole object, read from text only the rest.
    const JsonValue& Object() const { return mObject; }

    void Set(std::string_view name, const JsonValue& value) { mObject.Set(name, value); }
    void Clear() { *this = {}; }

private:
    bool IsDeclared(std::string_view name) const;

    JsonValue mObject;
    const MemberList* mDeclared = nullptr;
};
