/*
 * Wraps a boost::json tree in a shared pointer and keeps copies independent. Reading a member or
 * element makes a handle that points into the same tree and keeps it alive, while Set and Append
 * first take a private copy when the tree has other holders. Parse turns text into a tree and
 * Serialize turns it back. JsonError collects its path from the inside out, one call of Inside per
 * level, and JsonExtensionData hides the names that a record declares.
 */
#include "engine/reflect/JsonValue.h"

#include "engine/reflect/Members.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace
{
// Parse refuses deeper nesting as malformed, which also bounds Serialize's recursion for parsed
// trees.
constexpr size_t kMaxDepth = 64;

// The library would write 1.5 as 1.5E0, so containers and fractions are written here.
void Serialize(const json::value& node, std::string& out)
{
    const char* separator = "";
    if (const json::object* object = node.if_object())
    {
        out += '{';
        for (const auto& member : *object)
        {
            // The exchange yields nothing the first time and a comma after that.
            out.append(std::exchange(separator, ",")).append(json::serialize(member.key())) += ':';
            Serialize(member.value(), out);
        }
        out += '}';
    }
    else if (const json::array* array = node.if_array())
    {
        out += '[';
        for (const json::value& element : *array)
        {
            out += std::exchange(separator, ",");
            Serialize(element, out);
        }
        out += ']';
    }
    else if (const double* number = node.if_double())
    {
        // JSON has no infinity or NaN, so these become texts such as "inf" and the output stays
        // valid.
        out += std::isfinite(*number) ? fmt::format("{}", *number) : fmt::format("\"{}\"", *number);
    }
    else
    {
        out += json::serialize(node);
    }
}
} // namespace

// The base is built before the members, so the path is used for the message before it is moved
// away.
JsonError::JsonError(std::string path, const std::string& problem)
    : runtime_error(path.empty() ? problem : path + ": " + problem), mPath(std::move(path)), mProblem(problem)
{
}

JsonError JsonError::Inside(std::string_view step, const std::exception& error)
{
    const auto* inner = dynamic_cast<const JsonError*>(&error);
    if (!inner)
        return {std::string(step), error.what()};
    // Index steps attach without a dot: "price" inside "[2]" inside "items" grows to "[2].price"
    // and then "items[2].price".
    const bool needsDot = !inner->mPath.empty() && !inner->mPath.starts_with('[');
    return {fmt::format("{}{}{}", step, needsDot ? "." : "", inner->mPath), inner->mProblem};
}

JsonValue::JsonValue(json::value&& tree) : mNode(std::make_shared<json::value>(std::move(tree))) {}

JsonValue::JsonValue(bool value) : JsonValue(json::value(value)) {}

JsonValue::JsonValue(int64_t value) : JsonValue(json::value(value)) {}

JsonValue::JsonValue(uint64_t value) : JsonValue(json::value(value)) {}

JsonValue::JsonValue(double value) : JsonValue(json::value(value)) {}

JsonValue::JsonValue(std::string_view text) : JsonValue(json::value(json::string_view(text))) {}

JsonValue JsonValue::Object()
{
    return JsonValue(json::value(json::object_kind));
}

JsonValue JsonValue::Array()
{
    return JsonValue(json::value(json::array_kind));
}

JsonValue JsonValue::Parse(std::string_view text)
{
    json::parse_options options;
    options.max_depth = kMaxDepth;
    json::error_code error;
    // The nodes share blocks of memory that are freed together when the last handle to the tree
    // goes.
    json::value tree = json::parse(text, error, json::make_shared_resource<json::monotonic_resource>(), options);
    if (error)
        throw JsonError("malformed JSON: " + error.message());
    return JsonValue(std::move(tree));
}

bool JsonValue::IsNull() const
{
    return Native().is_null();
}

bool JsonValue::IsBool() const
{
    return Native().is_bool();
}

bool JsonValue::IsNumber() const
{
    return Native().is_number();
}

bool JsonValue::IsText() const
{
    return Native().is_string();
}

bool JsonValue::IsArray() const
{
    return Native().is_array();
}

bool JsonValue::IsObject() const
{
    return Native().is_object();
}

std::string JsonValue::Text() const
{
    if (const json::string* text = Native().if_string())
        return {text->data(), text->size()};
    if (const int64_t* number = Native().if_int64())
        return std::to_string(*number);
    return IsNull() ? "" : ToJson();
}

std::string JsonValue::ToJson() const
{
    std::string out;
    Serialize(Native(), out);
    return out;
}

bool JsonValue::Has(std::string_view name) const
{
    return IsObject() && Native().get_object().contains(name);
}

JsonValue JsonValue::operator[](std::string_view name) const
{
    const json::value* member = IsObject() ? Native().get_object().if_contains(name) : nullptr;
    return member ? Part(*member) : JsonValue();
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Entries() const
{
    std::vector<std::pair<std::string, JsonValue>> entries;
    if (IsObject())
        for (const auto& member : Native().get_object())
            entries.emplace_back(member.key(), Part(member.value()));
    return entries;
}

std::vector<JsonValue> JsonValue::Elements() const
{
    std::vector<JsonValue> elements;
    if (IsArray())
        for (const json::value& element : Native().get_array())
            elements.push_back(Part(element));
    return elements;
}

JsonValue& JsonValue::Set(std::string_view name, const JsonValue& value)
{
    // Only this handle moves to a new object; a larger tree that the null was part of does not
    // change.
    if (IsNull())
        *this = Object();
    if (!IsObject())
        throw JsonError("only an object has members");
    Unshared().get_object()[name] = value.Native();
    return *this;
}

JsonValue& JsonValue::Append(const JsonValue& value)
{
    if (IsNull())
        *this = Array();
    if (!IsArray())
        throw JsonError("only an array has elements");
    Unshared().get_array().push_back(value.Native());
    return *this;
}

bool JsonValue::operator==(const JsonValue& other) const
{
    return Native() == other.Native();
}

// A default handle has no node and reads as the static null. Unshared has no such fallback, which
// is why Set and Append replace a null before they call it.
const json::value& JsonValue::Native() const
{
    static const json::value kNull;
    return mNode ? *mNode : kNull;
}

// The new pointer addresses the node but shares ownership of the whole tree, so the node must lie
// in it. Const is cast away to fit mNode; changes go through Unshared.
JsonValue JsonValue::Part(const json::value& node) const
{
    JsonValue part;
    part.mNode = std::shared_ptr<json::value>(mNode, const_cast<json::value*>(&node));
    return part;
}

json::value& JsonValue::Unshared()
{
    // Copies just the node this handle points at, and into default storage, as a monotonic
    // resource would not reuse what later changes free.
    if (mNode.use_count() > 1)
        mNode = std::make_shared<json::value>(*mNode, json::storage_ptr());
    return *mNode;
}

JsonValue JsonExtensionData::operator[](std::string_view name) const
{
    JsonValue value = mObject[name];
    return value.IsNull() || IsDeclared(name) ? JsonValue() : value;
}

std::vector<std::pair<std::string, JsonValue>> JsonExtensionData::Entries() const
{
    auto entries = mObject.Entries();
    std::erase_if(entries, [&](const auto& entry) { return IsDeclared(entry.first); });
    return entries;
}

// Without a list nothing counts as declared, so all members show.
bool JsonExtensionData::IsDeclared(std::string_view name) const
{
    return mDeclared && std::ranges::count(mDeclared->JsonMembers, name, &Member::Name) > 0;
}
