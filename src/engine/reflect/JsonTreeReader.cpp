/*
 * Walks a parsed JSON tree side by side with a type description and writes what it finds into
 * untyped storage. Read is the hub: it chooses a reader by the type's category, and the readers of
 * optionals, lists, maps and records call it again for their parts. Lists, maps and records catch
 * what a part throws and add one path step, so the final error names the way down to the bad node.
 * The document and settings are held by reference and must outlive the reader.
 */
#include "engine/reflect/JsonTreeReader.h"

#include <array>

using Kind = Type::Kind;
using namespace JsonParts;

void JsonTreeReader::Read(const json::value& node, const Type& type, void* value, const JsonConverter* converter) const
{
    // Optionals are unwrapped before the converter gets its turn, so the converter sees the inner
    // type and is not called for a null.
    if (type.Category == Kind::Optional)
        return ReadOptional(node, type.As<OptionalType>(), value, converter);
    if (converter)
        return converter->ReadJson(mDocument.Part(node), type, value, mSettings);

    switch (type.Category)
    {
    case Kind::Bool: *static_cast<bool*>(value) = ReadBool(node); break;
    case Kind::Integer: ReadInteger(node, type.As<IntegerType>(), value); break;
    case Kind::Enum: ReadEnum(node, type.As<EnumType>(), value); break;
    case Kind::Float: *static_cast<float*>(value) = static_cast<float>(ReadDouble(node)); break;
    case Kind::Double: *static_cast<double*>(value) = ReadDouble(node); break;
    case Kind::Text: *static_cast<std::string*>(value) = ReadText(node); break;
    case Kind::Value: ReadLeaf(node, type, value); break;
    case Kind::List: ReadList(node, type.As<ListType>(), value); break;
    case Kind::Map: ReadMap(node, type.As<MapType>(), value); break;
    case Kind::Record: ReadRecord(node, type.As<RecordType>().Listed(), value); break;
    default: throw JsonError(type.Name() + " has no JSON form");
    }
}

void JsonTreeReader::Fail(const json::value& node, std::string_view expected) const
{
    constexpr int kShownLength = 40;
    const std::string found = Strings::Substring(mDocument.Part(node).ToJson(), 0, kShownLength);
    throw JsonError(fmt::format("expected {}, found {}", expected, found));
}

void JsonTreeReader::ReadOptional(const json::value& node, const OptionalType& type, void* value,
                                  const JsonConverter* converter) const
{
    // An empty text counts as no enumeration value. For other inner types it goes on to Read, so
    // an optional text given "" holds an empty text.
    const bool isEmptyName = node.is_string() && node.get_string().empty() && type.Inner().Category == Kind::Enum;
    if (node.is_null() || isEmptyName)
        type.Reset(value);
    else
        Read(node, type.Inner(), type.Emplace(value), converter);
}

// Takes a real boolean, the two words in whatever case, or a whole number: "TRUE" gives true, and
// for numbers 0 is false and the rest, such as 2, true.
bool JsonTreeReader::ReadBool(const json::value& node) const
{
    if (node.is_bool())
        return node.get_bool();
    if (node.is_string() && Strings::EqualsIgnoreCase(View(node.get_string()), "true"))
        return true;
    if (node.is_string() && Strings::EqualsIgnoreCase(View(node.get_string()), "false"))
        return false;
    if (const auto number = IntegerOf(node, true))
        return *number != 0;
    Fail(node, "true or false");
}

void JsonTreeReader::ReadInteger(const json::value& node, const IntegerType& type, void* value) const
{
    const std::optional<int64_t> number = IntegerOf(node, type.IsSigned);
    if (!number || !type.Holds(*number))
        Fail(node, type.Category == Kind::Enum ? "a " + type.Name() : "a whole number in range");
    type.Set(value, *number);
}

void JsonTreeReader::ReadEnum(const json::value& node, const EnumType& type, void* value) const
{
    if (const auto* entry = node.is_string() ? EntryNamed(type.Names, View(node.get_string())) : nullptr)
        type.Set(value, entry->Value);
    else
        ReadInteger(node, type, value);
}

double JsonTreeReader::ReadDouble(const json::value& node) const
{
    if (node.is_number())
        return node.to_number<double>();
    if (const auto number = node.is_string() ? Strings::TryParse<double>(View(node.get_string())) : std::nullopt)
        return *number;
    Fail(node, "a number");
}

// Scalars are turned into text rather than refused: 12 gives "12", true gives "true" and null
// gives an empty text.
std::string JsonTreeReader::ReadText(const json::value& node) const
{
    if (node.is_string())
        return std::string(View(node.get_string()));
    if (node.is_structured())
        Fail(node, "a text");
    return mDocument.Part(node).Text();
}

void JsonTreeReader::ReadLeaf(const json::value& node, const Type& type, void* value) const
{
    // A null skips the converter: a JsonValue then takes the null itself, and other types parse an
    // empty text. A JsonValue stored here shares the document's tree and keeps all of it alive.
    if (const JsonConverter* converter = node.is_null() ? nullptr : ConverterFor(type, mSettings))
        converter->ReadJson(mDocument.Part(node), type, value, mSettings);
    else if (type.Is<JsonValue>())
        *static_cast<JsonValue*>(value) = mDocument.Part(node);
    else
        type.Parse(value, ReadText(node));
}

void JsonTreeReader::ReadList(const json::value& node, const ListType& type, void* list) const
{
    if (!node.is_array())
        Fail(node, "an array");
    const json::array& array = node.get_array();
    // Emptied first so that the elements are new ones. ReadRecord leaves absent members alone, so
    // a reused element would keep old values.
    type.Resize(list, 0);
    type.Resize(list, array.size());
    for (size_t index = 0; index < array.size(); ++index)
    {
        try
        {
            // Null means that the list cannot point at its elements, as with the packed bits of a
            // std::vector<bool>; such an element goes through a local flag.
            if (void* element = type.At(list, index))
            {
                Read(array[index], type.Element(), element);
            }
            else
            {
                const bool flag = ReadBool(array[index]);
                type.Write(list, index, &flag);
            }
        }
        catch (const std::exception& error)
        {
            throw JsonError::Inside(fmt::format("[{}]", index), error);
        }
    }
}

void JsonTreeReader::ReadMap(const json::value& node, const MapType& type, void* map) const
{
    if (!node.is_object())
        Fail(node, "an object");
    type.Clear(map);
    // One key is made and overwritten for each member. The name is wrapped as a JSON node so that
    // the ordinary readers can parse it: an integer key "7" goes through ReadInteger.
    const std::shared_ptr<void> key = type.Key().Make();
    json::value name;
    for (const auto& member : node.get_object())
    {
        try
        {
            name = member.key();
            Read(name, type.Key(), key.get());
            Read(member.value(), type.Mapped(), type.Insert(map, key.get()));
        }
        catch (const std::exception& error)
        {
            throw JsonError::Inside(member.key(), error);
        }
    }
}

// May leave the slots of absent members untouched, so the span must arrive filled with nulls, with
// one slot per member.
void JsonTreeReader::FindMembers(const json::object& object, const MemberList& listed,
                                 std::span<const json::value*> found)
{
    KeyPlaces& places = PlacesOf(listed);
    // The walk below gives each key to one member. When several members share a name, each looks
    // it up for itself, so that all of them get the value.
    if (places.HasSharedNames)
    {
        for (std::size_t index = 0; index < listed.JsonMembers.size(); ++index)
            found[index] = object.if_contains(listed.JsonMembers[index].Name);
        return;
    }
    for (std::size_t position = 0; position < object.size(); ++position)
    {
        const json::key_value_pair& pair = object.begin()[position];
        if (const std::uint32_t member = MemberAt(places, position, pair.key()); member != KeyPlaces::kNoMember)
            found[member] = &pair.value();
    }
}

void JsonTreeReader::ReadRecord(const json::value& node, const MemberList& listed, void* record) const
{
    if (!node.is_object())
        Fail(node, "an object");
    // Most records have few members: those are found without an allocation, as thousands may be read at once.
    constexpr std::size_t kInlineMembers = 32;
    std::array<const json::value*, kInlineMembers> inlineFound{};
    // Stays empty up to 32 members, and its emptiness is what selects the inline array below; a
    // 33rd member moves all of them here.
    std::vector<const json::value*> moreFound(listed.JsonMembers.size() > kInlineMembers ? listed.JsonMembers.size()
                                                                                         : 0);
    const std::span<const json::value*> found =
        moreFound.empty() ? std::span(inlineFound).first(listed.JsonMembers.size()) : std::span(moreFound);
    FindMembers(node.get_object(), listed, found);
    for (std::size_t index = 0; index < listed.JsonMembers.size(); ++index)
    {
        const JsonMember& member = listed.JsonMembers[index];
        const json::value* child = found[index];
        // A null counts as absent and the member keeps what it held; even an optional is not reset
        // by it.
        if (!child || child->is_null())
            continue;
        try
        {
            Read(*child, member.GetType(), member.In(record), member.Converter.get());
        }
        catch (const std::exception& error)
        {
            throw JsonError::Inside(member.Name, error);
        }
    }
    for (const JsonExtensionMember& extension : listed.JsonExtensions)
    {
        // Extension data gets the whole object together with the member list, and filters out the
        // declared names when asked.
        if (!extension.IsHook())
        {
            *static_cast<JsonExtensionData*>(extension.In(record)) = {mDocument.Part(node), &listed};
            continue;
        }
        const KeyPlaces& places = PlacesOf(listed);
        for (const json::key_value_pair& pair : node.get_object())
        {
            if (places.MemberByName.contains(pair.key()))
                continue;
            try
            {
                // Look gets the node itself; Take gets a part that shares the document's tree and
                // so may be kept after the call.
                if (extension.Look)
                    extension.Look(extension.In(record), pair.key(), pair.value());
                else
                    extension.Take(extension.In(record), pair.key(), mDocument.Part(pair.value()));
            }
            catch (const std::exception& error)
            {
                throw JsonError::Inside(pair.key(), error);
            }
        }
    }
    // Run last, so that hooks find the members and extensions already filled.
    for (const Method& hook : listed.AfterReadHooks)
        hook.Call(record, nullptr);
}

void Json::ReadValue(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings)
{
    try
    {
        JsonTreeReader(json, settings).Read(json.Native(), type, value);
    }
    catch (const JsonError&)
    {
        // Passed on as it is. Rebuilt from its message, it would lose the split between path and
        // problem, and Inside would later make "a: b: problem" instead of "a.b: problem".
        throw;
    }
    catch (const std::exception& error)
    {
        throw JsonError(error.what());
    }
}
