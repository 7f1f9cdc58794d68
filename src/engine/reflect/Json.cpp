#include "engine/reflect/Json.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>
#include <charconv>
#include <cstring>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace json = boost::json;
using Kind = Type::Kind;

namespace
{
const JsonConverter* ConverterFor(const Type& type, const JsonSettings& settings)
{
    for (const auto& converter : settings.Converters)
        if (converter->CanConvert(type))
            return converter.get();
    return nullptr;
}

std::string_view View(const json::string& text)
{
    return {text.data(), text.size()};
}

// An unsigned value is returned as its bit pattern.
std::optional<int64_t> ParseInteger(std::string_view text, bool isSigned)
{
    if (isSigned)
        return Strings::TryParse<int64_t>(text);
    return Strings::TryParse<uint64_t>(text);
}

std::optional<int64_t> IntegerOf(const json::value& node, bool isSigned)
{
    if (const json::string* text = node.if_string())
        return ParseInteger(View(*text), isSigned);
    json::error_code error;
    const int64_t number = isSigned ? node.to_number<int64_t>(error) : node.to_number<uint64_t>(error);
    return error ? std::nullopt : std::optional(number);
}

// As `IntegerType::Holds` and `Set` together, without two calls for each of the many numbers of an answer.
bool SetInRange(const IntegerType& type, void* value, std::int64_t number)
{
    constexpr int kBitsPerByte = 8;
    if (type.Bytes < static_cast<int>(sizeof number))
    {
        const int bits = type.Bytes * kBitsPerByte;
        const std::int64_t low = type.IsSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
        const std::int64_t high = type.IsSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
        if (number < low || number > high)
            return false;
    }
    static_assert(std::endian::native == std::endian::little);
    // A copy of a known size takes no call.
    switch (type.Bytes)
    {
    case sizeof(std::int32_t): std::memcpy(value, &number, sizeof(std::int32_t)); break;
    case sizeof(std::int64_t): std::memcpy(value, &number, sizeof(std::int64_t)); break;
    default: std::memcpy(value, &number, type.Bytes);
    }
    return true;
}

// The entries of an enum by their exact names, as texts mostly give them: one look-up each rather than a search.
struct EntryIndex
{
    // The last of several entries with one wire name, the first of several with one name.
    std::unordered_map<std::string_view, const EnumInfo::Entry*> ByWireName;
    std::unordered_map<std::string_view, const EnumInfo::Entry*> ByName;
};

const EnumInfo::Entry* EntryNamed(const EnumInfo& names, std::string_view text)
{
    thread_local std::unordered_map<const EnumInfo*, EntryIndex> tIndexes;
    const auto [at, isNew] = tIndexes.try_emplace(&names);
    EntryIndex& index = at->second;
    for (std::size_t entry = 0; isNew && entry < names.Entries.size(); ++entry)
    {
        index.ByWireName.insert_or_assign(names.Entries[entry].WireName, &names.Entries[entry]);
        index.ByName.try_emplace(names.Entries[entry].Name, &names.Entries[entry]);
    }
    if (names.WireForm == EnumInfo::AsText)
        if (const auto named = index.ByWireName.find(text); named != index.ByWireName.end())
            return named->second;
    const auto named = index.ByName.find(text);
    return named != index.ByName.end() ? named->second : names.FindNameIgnoringCase(text);
}

// Whether the `Word`s at `at` of both are the same.
template <class Word>
bool IsSameAt(const char* left, const char* right, std::size_t at)
{
    Word leftWord = 0;
    Word rightWord = 0;
    std::memcpy(&leftWord, left + at, sizeof leftWord);
    std::memcpy(&rightWord, right + at, sizeof rightWord);
    return leftWord == rightWord;
}

// Keys are short, and most are compared with the key that stood at their place before: eight bytes at a time, the
// last eight overlapping the ones before, rather than through a call.
bool IsSameKey(std::string_view key, std::string_view other)
{
    const std::size_t size = key.size();
    if (size != other.size())
        return false;
    const char* left = key.data();
    const char* right = other.data();
    if (size >= sizeof(std::uint64_t))
    {
        for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t))
            if (!IsSameAt<std::uint64_t>(left, right, at))
                return false;
        return IsSameAt<std::uint64_t>(left, right, size - sizeof(std::uint64_t));
    }
    if (size >= sizeof(std::uint32_t))
        return IsSameAt<std::uint32_t>(left, right, 0) &&
               IsSameAt<std::uint32_t>(left, right, size - sizeof(std::uint32_t));
    for (std::size_t at = 0; at < size; ++at)
        if (left[at] != right[at])
            return false;
    return true;
}

// How the keys of a kind of record stood in the last object read. Objects of one kind come with their keys in one
// order, so that each key is mostly found where it stood last, and only the rest are looked up by name.
struct KeyPlaces
{
    static constexpr std::uint32_t kNoMember = static_cast<std::uint32_t>(-1);

    struct Place
    {
        // The member's name, or the key that named none; no data before the first key.
        std::string_view Key;
        std::uint32_t Member = kNoMember;
    };

    std::unordered_map<std::string_view, std::uint32_t> MemberByName;
    bool HasSharedNames = false;
    // The type of each member, found once.
    std::vector<const Type*> Types;
    std::vector<Place> At;
    // Where the keys that named no member are kept, each at its place.
    std::vector<std::unique_ptr<std::string>> OtherKeyAt;
};

KeyPlaces& PlacesOf(const MemberList& listed)
{
    thread_local std::unordered_map<const MemberList*, KeyPlaces> tPlaces;
    const auto [entry, isNew] = tPlaces.try_emplace(&listed);
    KeyPlaces& places = entry->second;
    for (std::uint32_t index = 0; isNew && index < listed.JsonMembers.size(); ++index)
    {
        places.HasSharedNames |= !places.MemberByName.emplace(listed.JsonMembers[index].Name, index).second;
        places.Types.push_back(&listed.JsonMembers[index].GetType());
    }
    return places;
}

// As `MemberAt`, for a key that differs from the one that stood at its place.
[[gnu::noinline]] std::uint32_t MemberNamed(KeyPlaces& places, std::size_t position, std::string_view key)
{
    if (places.At.size() <= position)
    {
        places.At.resize(position + 1);
        places.OtherKeyAt.resize(position + 1);
    }
    KeyPlaces::Place& place = places.At[position];
    if (const auto named = places.MemberByName.find(key); named != places.MemberByName.end())
        return (place = {named->first, named->second}).Member;
    std::unique_ptr<std::string>& other = places.OtherKeyAt[position];
    if (!other)
        other = std::make_unique<std::string>();
    other->assign(key);
    return (place = {*other, KeyPlaces::kNoMember}).Member;
}

// The member that `key`, at `position` in its object, names, or kNoMember.
std::uint32_t MemberAt(KeyPlaces& places, std::size_t position, std::string_view key)
{
    if (position < places.At.size())
        if (const KeyPlaces::Place& place = places.At[position]; place.Key.data() && IsSameKey(key, place.Key))
            return place.Member;
    return MemberNamed(places, position, key);
}

class Reader
{
public:
    Reader(const JsonValue& document, const JsonSettings& settings) : mDocument(document), mSettings(settings) {}

    void Read(const json::value& node, const Type& type, void* value, const JsonConverter* converter = nullptr) const
    {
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

private:
    [[noreturn]] void Fail(const json::value& node, std::string_view expected) const
    {
        constexpr int kShownLength = 40;
        const std::string found = Strings::Substring(mDocument.Part(node).ToJson(), 0, kShownLength);
        throw JsonError(fmt::format("expected {}, found {}", expected, found));
    }

    void ReadOptional(const json::value& node, const OptionalType& type, void* value,
                      const JsonConverter* converter) const
    {
        const bool isEmptyName = node.is_string() && node.get_string().empty() && type.Inner().Category == Kind::Enum;
        if (node.is_null() || isEmptyName)
            type.Reset(value);
        else
            Read(node, type.Inner(), type.Emplace(value), converter);
    }

    bool ReadBool(const json::value& node) const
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

    void ReadInteger(const json::value& node, const IntegerType& type, void* value) const
    {
        const std::optional<int64_t> number = IntegerOf(node, type.IsSigned);
        if (!number || !type.Holds(*number))
            Fail(node, type.Category == Kind::Enum ? "a " + type.Name() : "a whole number in range");
        type.Set(value, *number);
    }

    void ReadEnum(const json::value& node, const EnumType& type, void* value) const
    {
        if (const auto* entry = node.is_string() ? EntryNamed(type.Names, View(node.get_string())) : nullptr)
            type.Set(value, entry->Value);
        else
            ReadInteger(node, type, value);
    }

    double ReadDouble(const json::value& node) const
    {
        if (node.is_number())
            return node.to_number<double>();
        if (const auto number = node.is_string() ? Strings::TryParse<double>(View(node.get_string())) : std::nullopt)
            return *number;
        Fail(node, "a number");
    }

    std::string ReadText(const json::value& node) const
    {
        if (node.is_string())
            return std::string(View(node.get_string()));
        if (node.is_structured())
            Fail(node, "a text");
        return mDocument.Part(node).Text();
    }

    void ReadLeaf(const json::value& node, const Type& type, void* value) const
    {
        if (const JsonConverter* converter = node.is_null() ? nullptr : ConverterFor(type, mSettings))
            converter->ReadJson(mDocument.Part(node), type, value, mSettings);
        else if (type.Is<JsonValue>())
            *static_cast<JsonValue*>(value) = mDocument.Part(node);
        else
            type.Parse(value, ReadText(node));
    }

    void ReadList(const json::value& node, const ListType& type, void* list) const
    {
        if (!node.is_array())
            Fail(node, "an array");
        const json::array& array = node.get_array();
        type.Resize(list, 0);
        type.Resize(list, array.size());
        for (size_t index = 0; index < array.size(); ++index)
        {
            try
            {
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

    void ReadMap(const json::value& node, const MapType& type, void* map) const
    {
        if (!node.is_object())
            Fail(node, "an object");
        type.Clear(map);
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

    // The value of each member, or null, in the order of the members.
    static void FindMembers(const json::object& object, const MemberList& listed, std::span<const json::value*> found)
    {
        KeyPlaces& places = PlacesOf(listed);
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

    void ReadRecord(const json::value& node, const MemberList& listed, void* record) const
    {
        if (!node.is_object())
            Fail(node, "an object");
        // Most records have few members: those are found without an allocation, as thousands may be read at once.
        constexpr std::size_t kInlineMembers = 32;
        std::array<const json::value*, kInlineMembers> inlineFound{};
        std::vector<const json::value*> moreFound(listed.JsonMembers.size() > kInlineMembers ? listed.JsonMembers.size()
                                                                                             : 0);
        const std::span<const json::value*> found =
            moreFound.empty() ? std::span(inlineFound).first(listed.JsonMembers.size()) : std::span(moreFound);
        FindMembers(node.get_object(), listed, found);
        for (std::size_t index = 0; index < listed.JsonMembers.size(); ++index)
        {
            const JsonMember& member = listed.JsonMembers[index];
            const json::value* child = found[index];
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
        for (const Method& hook : listed.AfterReadHooks)
            hook.Call(record, nullptr);
    }

    const JsonValue& mDocument;
    const JsonSettings& mSettings;
};

// The arena of the trees that one read of text builds. They point to it without owning it, which spares a count on
// each node and a walk to destroy them; what the read hands out keeps it alive through its anchor.
class Arena final : public json::memory_resource
{
public:
    explicit Arena(Arena*& self) { self = this; }

private:
    void* do_allocate(std::size_t size, std::size_t alignment) override { return mInner.allocate(size, alignment); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const json::memory_resource& other) const noexcept override { return this == &other; }

    json::monotonic_resource mInner;
};
} // namespace

template <>
struct boost::json::is_deallocate_trivial<Arena> : std::true_type
{
};

namespace
{
// Reads JSON text straight into the values, as the parser meets each token, without building the tree first. Only
// what needs a tree gets one of its own: the values of converters and `JsonValue` members, the members that extension
// data keeps, and the values that do not fit their type, which the tree reader then reports.
class StreamReader
{
public:
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    // Thrown on meeting the outermost member that the reader was asked to stop at.
    struct Stopped
    {
    };

    StreamReader(std::string_view text, const Type& type, void* value, const JsonSettings& settings,
                 std::string_view stopAt)
        : mText(text), mSettings(settings), mStorage(OpenArena(mAnchor)), mTree(mStorage), mStopAt(stopAt)
    {
        mRoot = {Target::Into, &type, value, nullptr};
    }

    // The member path of whatever the reader was at, for an error that `error` is to be wrapped in.
    JsonError Located(const std::exception& error) const
    {
        if (mFrames.empty())
        {
            const auto* inner = dynamic_cast<const JsonError*>(&error);
            return inner ? *inner : JsonError(error.what());
        }
        JsonError located = JsonError::Inside(mFrames.back().Step(), error);
        for (auto frame = mFrames.rbegin() + 1; frame != mFrames.rend(); ++frame)
            located = JsonError::Inside(frame->Step(), located);
        return located;
    }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_number_part(json::string_view, json::error_code&) { return true; }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

    bool on_object_begin(json::error_code&)
    {
        ++mDepth;
        BeginContainer(true);
        return true;
    }

    bool on_object_end(std::size_t size, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_object(size);
        --mDepth;
        EndContainer();
        return true;
    }

    bool on_array_begin(json::error_code&)
    {
        ++mDepth;
        BeginContainer(false);
        return true;
    }

    bool on_array_end(std::size_t size, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_array(size);
        --mDepth;
        EndContainer();
        return true;
    }

    bool on_key_part(json::string_view part, std::size_t, json::error_code&)
    {
        if (IsWatchingKeys())
            mOuterKey.append(part.data(), part.size());
        return Chars(part);
    }
    bool on_key(json::string_view last, std::size_t, json::error_code&)
    {
        if (IsWatchingKeys() && mOuterKey.append(last.data(), last.size()) == mStopAt)
            throw Stopped{};
        mOuterKey.clear();
        return Chars<&json::value_stack::push_key, &StreamReader::Key>(last);
    }
    bool on_string_part(json::string_view part, std::size_t, json::error_code&) { return Chars(part); }
    bool on_string(json::string_view last, std::size_t, json::error_code&)
    {
        return Chars<&json::value_stack::push_string, &StreamReader::Text>(last);
    }

    bool on_int64(std::int64_t number, json::string_view, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_int64(number);
        else if (!mSkipping)
            Scalar(number, [&](json::value_stack& stack) { stack.push_int64(number); });
        return true;
    }

    bool on_uint64(std::uint64_t number, json::string_view, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_uint64(number);
        else if (!mSkipping)
            Scalar(number, [&](json::value_stack& stack) { stack.push_uint64(number); });
        return true;
    }

    bool on_double(double number, json::string_view, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_double(number);
        else if (!mSkipping)
            Scalar(number, [&](json::value_stack& stack) { stack.push_double(number); });
        return true;
    }

    bool on_bool(bool flag, json::error_code&)
    {
        if (mBuilding)
            mBuild->push_bool(flag);
        else if (!mSkipping)
            Scalar(flag, [&](json::value_stack& stack) { stack.push_bool(flag); });
        return true;
    }

    bool on_null(json::error_code&)
    {
        if (mBuilding)
            mBuild->push_null();
        else if (!mSkipping)
            Scalar(nullptr, [&](json::value_stack& stack) { stack.push_null(); });
        return true;
    }

private:
    bool IsWatchingKeys() const { return mDepth == 1 && !mStopAt.empty(); }

    // Where the next value goes.
    struct Target
    {
        enum How
        {
            Into,
            Skip,
            // Into the extension data of the record being read, under the last key.
            Extension,
            // To the extension hook of the record being read, with the last key.
            Hook
        };

        How Way = Skip;
        const Type* Of = nullptr;
        void* Value = nullptr;
        const JsonConverter* Converter = nullptr;
        // A null member of a record leaves it as it is.
        bool IsMember = false;
    };

    // An object or array being read into.
    struct Frame
    {
        Type::Kind Category;
        void* Value;
        const MemberList* Listed = nullptr;
        KeyPlaces* Places = nullptr;
        const MapType* Map = nullptr;
        const ListType* List = nullptr;
        std::shared_ptr<void> Key;
        std::size_t Position = 0;
        // The last key where the text has it as it stands, without escapes; else empty, and the key is copied.
        std::string_view KeyInText;
        std::string KeyCopy;
        std::string_view MemberName;
        // The undeclared members so far, when the record keeps them.
        json::value_stack* Extension = nullptr;
        std::size_t ExtensionSize = 0;
        // Whether the record hands them to a hook instead.
        bool IsHooked = false;
        Target Next;

        std::string_view KeyText() const { return KeyInText.data() ? KeyInText : KeyCopy; }

        std::string Step() const
        {
            if (Category == Type::Kind::List)
                return fmt::format("[{}]", Position - 1);
            return std::string(MemberName.empty() ? KeyText() : MemberName);
        }
    };

    // Keys are mostly kept where the text has them, rather than copied.
    void NoteKey(Frame& frame, std::string_view key) const
    {
        const bool isInText = !std::less<>()(key.data(), mText.data()) &&
                              !std::less<>()(mText.data() + mText.size(), key.data() + key.size());
        frame.KeyInText = isInText ? key : std::string_view();
        if (!isInText)
            frame.KeyCopy.assign(key);
    }

    std::string_view Whole(json::string_view last)
    {
        if (mPart.empty())
            return {last.data(), last.size()};
        mPart.append(last.data(), last.size());
        return mPart;
    }

    // A piece of a key or a text: built into the tree being built, or kept until the whole has come.
    bool Chars(json::string_view part)
    {
        if (mBuilding)
            mBuild->push_chars(part);
        else if (!mSkipping)
            mPart.append(part.data(), part.size());
        return true;
    }

    // The last piece of a key or a text: the whole is built into the tree, or read.
    template <void (json::value_stack::*Push)(json::string_view), void (StreamReader::*Read)(std::string_view)>
    bool Chars(json::string_view last)
    {
        if (mBuilding)
            (mBuild->*Push)(last);
        else if (!mSkipping)
            (this->*Read)(Whole(last));
        mPart.clear();
        return true;
    }

    Target Take()
    {
        if (mFrames.empty())
            return std::exchange(mRoot, {});
        Frame& frame = mFrames.back();
        if (frame.Category != Type::Kind::List)
            return std::exchange(frame.Next, {});
        frame.List->Resize(frame.Value, ++frame.Position);
        return {Target::Into, &frame.List->Element(), frame.List->At(frame.Value, frame.Position - 1)};
    }

    void Key(std::string_view key)
    {
        Frame& frame = mFrames.back();
        if (frame.Category == Type::Kind::Map)
        {
            NoteKey(frame, key);
            if (!SetKeyDirectly(frame.Map->Key(), frame.Key.get(), key))
                Reader(JsonValue(), mSettings)
                    .Read(json::value(json::string_view(key), mStorage), frame.Map->Key(), frame.Key.get());
            frame.Next = {Target::Into, &frame.Map->Mapped(), frame.Map->Insert(frame.Value, frame.Key.get())};
            return;
        }
        const std::uint32_t member = MemberAt(*frame.Places, frame.Position++, key);
        if (member == KeyPlaces::kNoMember)
        {
            frame.MemberName = {};
            if (frame.IsHooked)
            {
                NoteKey(frame, key);
                frame.Next = {Target::Hook};
                return;
            }
            frame.Next = {frame.Extension ? Target::Extension : Target::Skip};
            if (frame.Extension)
            {
                frame.Extension->push_key(key);
                ++frame.ExtensionSize;
            }
            return;
        }
        const JsonMember& listed = frame.Listed->JsonMembers[member];
        frame.MemberName = listed.Name;
        frame.Next = {Target::Into, frame.Places->Types[member], listed.In(frame.Value), listed.Converter.get(), true};
    }

    // Texts, and whole numbers in plain digits, as most maps are keyed; the rest go the tree reader's way.
    static bool SetKeyDirectly(const Type& type, void* value, std::string_view key)
    {
        if (type.Category == Type::Kind::Text)
        {
            static_cast<std::string*>(value)->assign(key);
            return true;
        }
        // Fits any whole number type's range check without overflowing.
        constexpr std::size_t kMaxDigits = 18;
        if (type.Category != Type::Kind::Integer || key.empty() || key.size() > kMaxDigits ||
            !std::ranges::all_of(key, [](char digit) { return digit >= '0' && digit <= '9'; }))
            return false;
        std::int64_t number = 0;
        std::from_chars(key.data(), key.data() + key.size(), number);
        return SetInRange(type.As<IntegerType>(), value, number);
    }

    // Whether a value of this type reads the tree form, with the document that it may keep.
    static bool NeedsDocument(const Type& type, const JsonConverter* converter)
    {
        const Type* inner = &type;
        while (inner->Category == Type::Kind::Optional)
            inner = &inner->As<OptionalType>().Inner();
        return converter || inner->Category == Type::Kind::Value;
    }

    void Text(std::string_view text)
    {
        const Target target = Take();
        if (target.Way == Target::Extension)
            return mFrames.back().Extension->push_string(text);
        if (target.Way == Target::Hook)
            return Hand(json::value(json::string_view(text), mStorage));
        if (target.Way == Target::Into && !target.Converter && target.Of->Category == Type::Kind::Text)
            return (void)static_cast<std::string*>(target.Value)->assign(text);
        if (target.Way == Target::Into && !target.Converter && target.Of->Category == Type::Kind::Enum)
        {
            const EnumType& type = target.Of->As<EnumType>();
            if (const EnumInfo::Entry* entry = EntryNamed(type.Names, text))
                return type.Set(target.Value, entry->Value);
        }
        if (target.Way != Target::Skip)
            Deliver(target, json::value(json::string_view(text), mStorage));
    }

    // The plain cases are set here; the rest, and every failure, go the tree reader's way.
    template <class Number>
    static bool SetDirectly(const Target& target, Number number)
    {
        constexpr bool isWhole = std::is_same_v<Number, std::int64_t>;
        if (target.Way != Target::Into || target.Converter)
            return false;
        switch (target.Of->Category)
        {
        case Type::Kind::Bool:
            if constexpr (isWhole || std::is_same_v<Number, bool>)
            {
                *static_cast<bool*>(target.Value) = number != 0;
                return true;
            }
            return false;
        case Type::Kind::Integer:
        case Type::Kind::Enum:
            if constexpr (isWhole)
            {
                const IntegerType& type = target.Of->As<IntegerType>();
                return (number >= 0 || type.IsSigned) && SetInRange(type, target.Value, number);
            }
            return false;
        case Type::Kind::Float:
            if constexpr (isWhole || std::is_same_v<Number, double>)
            {
                *static_cast<float*>(target.Value) = static_cast<float>(static_cast<double>(number));
                return true;
            }
            return false;
        case Type::Kind::Double:
            if constexpr (isWhole || std::is_same_v<Number, double>)
            {
                *static_cast<double*>(target.Value) = static_cast<double>(number);
                return true;
            }
            return false;
        default: return false;
        }
    }

    template <class Number, class Push>
    void Scalar(Number number, const Push& push)
    {
        const Target target = Take();
        if (target.Way == Target::Extension)
            return push(*mFrames.back().Extension);
        if (target.Way == Target::Hook)
            return Hand(json::value(number, mStorage));
        if (target.Way == Target::Skip || (target.IsMember && std::is_same_v<Number, std::nullptr_t>))
            return;
        if constexpr (!std::is_same_v<Number, std::nullptr_t>)
            if (SetDirectly(target, number))
                return;
        Deliver(target, json::value(number, mStorage));
    }

    // An undeclared member, to the hooks of the record being read: a tree of the arena for those that keep it.
    void Hand(json::value&& node)
    {
        const Frame& frame = mFrames.back();
        const std::vector<JsonExtensionMember>& hooks = frame.Listed->JsonExtensions;
        if (hooks.size() == 1 && hooks.front().Look)
            return hooks.front().Look(hooks.front().In(frame.Value), frame.KeyText(), node);
        const bool isKept = std::ranges::any_of(hooks, [](const JsonExtensionMember& hook) { return bool(hook.Take); });
        const JsonValue kept = isKept ? Keep(std::move(node)) : JsonValue();
        const json::value& value = isKept ? kept.Native() : node;
        for (const JsonExtensionMember& extension : hooks)
        {
            if (extension.Look)
                extension.Look(extension.In(frame.Value), frame.KeyText(), value);
            else if (extension.Take)
                extension.Take(extension.In(frame.Value), frame.KeyText(), kept);
        }
    }

    void Deliver(const Target& target, json::value&& node)
    {
        if (target.Way == Target::Hook)
            return Hand(std::move(node));
        if (NeedsDocument(*target.Of, target.Converter) || node.is_structured())
        {
            const JsonValue document = Keep(std::move(node));
            Reader(document, mSettings).Read(document.Native(), *target.Of, target.Value, target.Converter);
        }
        else
            Reader(JsonValue(), mSettings).Read(node, *target.Of, target.Value, target.Converter);
    }

    void BeginContainer(bool isObject)
    {
        if (mBuilding || mSkipping)
        {
            ++(mBuilding ? mBuilding : mSkipping);
            return;
        }
        Target target = Take();
        if (target.Way == Target::Skip)
        {
            mSkipping = 1;
            return;
        }
        if (target.Way == Target::Into && !target.Converter)
        {
            while (target.Of->Category == Type::Kind::Optional)
            {
                target.Value = target.Of->As<OptionalType>().Emplace(target.Value);
                target.Of = &target.Of->As<OptionalType>().Inner();
            }
            if (Open(isObject, *target.Of, target.Value))
                return;
        }
        mBuilding = 1;
        if (target.Way == Target::Extension)
        {
            mBuild = mFrames.back().Extension;
            return;
        }
        mPending = target;
        mBuild = &mTree;
        mTree.reset(mStorage);
    }

    // Starts reading into a record, map or list, unless the value needs its tree.
    bool Open(bool isObject, const Type& type, void* value)
    {
        if (isObject && type.Category == Type::Kind::Record)
        {
            const MemberList& listed = type.As<RecordType>().Listed();
            if (&listed != mLastListed)
            {
                mLastListed = &listed;
                mLastPlaces = &PlacesOf(listed);
            }
            KeyPlaces& places = *mLastPlaces;
            if (places.HasSharedNames)
                return false;
            Frame& frame = mFrames.emplace_back(Type::Kind::Record, value, &listed, &places);
            frame.IsHooked = !listed.JsonExtensions.empty() && listed.JsonExtensions.front().IsHook();
            if (!listed.JsonExtensions.empty() && !frame.IsHooked)
            {
                if (mExtensions.size() <= mExtensionDepth)
                    mExtensions.push_back(std::make_unique<json::value_stack>());
                frame.Extension = mExtensions[mExtensionDepth++].get();
                frame.Extension->reset(mStorage);
            }
            return true;
        }
        if (isObject && type.Category == Type::Kind::Map)
        {
            const MapType& map = type.As<MapType>();
            map.Clear(value);
            mFrames.push_back({Type::Kind::Map, value, nullptr, nullptr, &map, nullptr, map.Key().Make()});
            return true;
        }
        if (!isObject && type.Category == Type::Kind::List &&
            type.As<ListType>().Element().Category != Type::Kind::Bool)
        {
            const ListType& list = type.As<ListType>();
            list.Resize(value, 0);
            mFrames.push_back({Type::Kind::List, value, nullptr, nullptr, nullptr, &list});
            return true;
        }
        return false;
    }

    void EndContainer()
    {
        if (mSkipping)
        {
            --mSkipping;
            return;
        }
        if (mBuilding && --mBuilding > 0)
            return;
        if (mBuild != &mTree)
        {
            mBuild = &mTree;
            return;
        }
        if (mPending)
        {
            const Target target = *std::exchange(mPending, std::nullopt);
            Deliver(target, mTree.release());
            return;
        }
        Frame frame = std::move(mFrames.back());
        mFrames.pop_back();
        if (frame.Category != Type::Kind::Record)
            return;
        if (frame.Extension)
        {
            frame.Extension->push_object(frame.ExtensionSize);
            const JsonValue extra = Keep(frame.Extension->release());
            --mExtensionDepth;
            for (const JsonExtensionMember& extension : frame.Listed->JsonExtensions)
                *static_cast<JsonExtensionData*>(extension.In(frame.Value)) = {extra, frame.Listed};
        }
        for (const Method& hook : frame.Listed->AfterReadHooks)
            hook.Call(frame.Value, nullptr);
    }

    // The anchor, a null that owns the arena, and the arena.
    static json::storage_ptr OpenArena(JsonValue& anchor)
    {
        Arena* arena = nullptr;
        anchor = JsonValue(json::value(json::make_shared_resource<Arena>(arena)));
        return json::storage_ptr(arena);
    }

    // A tree of the arena, to be handed out.
    JsonValue Keep(json::value&& tree)
    {
        void* place = mStorage->allocate(sizeof(json::value), alignof(json::value));
        return mAnchor.Part(*new (place) json::value(std::move(tree)));
    }

    std::string_view mText;
    const JsonSettings& mSettings;
    JsonValue mAnchor;
    json::storage_ptr mStorage;
    Target mRoot;
    std::vector<Frame> mFrames;
    // A value that is read as a tree, and the depth of its containers.
    json::value_stack mTree;
    std::optional<Target> mPending;
    // Where a value being built goes: `mTree`, or the extension data of the record being read.
    json::value_stack* mBuild = &mTree;
    std::vector<std::unique_ptr<json::value_stack>> mExtensions;
    std::size_t mExtensionDepth = 0;
    int mBuilding = 0;
    // The depth of containers that no member takes.
    int mSkipping = 0;
    // A key or text that comes in parts.
    std::string mPart;
    // The records read last, which mostly come one after another.
    const MemberList* mLastListed = nullptr;
    KeyPlaces* mLastPlaces = nullptr;
    std::string_view mStopAt;
    // How many containers the parser is inside, and the key of the outermost object so far.
    int mDepth = 0;
    std::string mOuterKey;
};

class Writer
{
public:
    explicit Writer(const JsonSettings& settings) : mSettings(settings) {}

    json::value Write(const Type& type, const void* value, const JsonConverter* converter = nullptr) const
    {
        if (type.Category == Kind::Optional)
        {
            const void* inner = type.As<OptionalType>().Get(value);
            return inner ? Write(type.As<OptionalType>().Inner(), inner, converter) : nullptr;
        }
        if (!converter && type.Category == Kind::Value)
            converter = ConverterFor(type, mSettings);
        if (converter && converter->CanWrite())
            return converter->WriteJson(type, value).Native();

        switch (type.Category)
        {
        case Kind::Bool: return *static_cast<const bool*>(value);
        case Kind::Integer: return WriteInteger(type.As<IntegerType>(), value);
        case Kind::Enum: return WriteEnum(type.As<EnumType>(), value);
        case Kind::Float: return WriteFloat(*static_cast<const float*>(value));
        case Kind::Double: return *static_cast<const double*>(value);
        case Kind::Text: return json::string(*static_cast<const std::string*>(value));
        case Kind::List: return WriteList(type.As<ListType>(), value);
        case Kind::Map: return WriteMap(type.As<MapType>(), value);
        case Kind::Record: return WriteRecord(type.As<RecordType>().Listed(), value);
        default: return WriteLeaf(type, value);
        }
    }

private:
    static json::value WriteInteger(const IntegerType& type, const void* value)
    {
        return type.IsSigned ? json::value(type.Get(value)) : json::value(static_cast<uint64_t>(type.Get(value)));
    }

    static json::value WriteEnum(const EnumType& type, const void* value)
    {
        const EnumInfo::Entry* entry = type.Names.FindValue(type.Get(value));
        if (entry && type.Names.WireForm == EnumInfo::AsText)
            return json::string(entry->WireName);
        return WriteInteger(type, value);
    }

    // Widening directly would turn 0.1f into 0.10000000149.
    static json::value WriteFloat(float number)
    {
        return Strings::TryParse<double>(fmt::format("{}", number)).value_or(number);
    }

    static json::value WriteLeaf(const Type& type, const void* value)
    {
        if (type.Is<JsonValue>())
            return static_cast<const JsonValue*>(value)->Native();
        if (type.Is<DateTime>())
            return json::string(static_cast<const DateTime*>(value)->ToString());
        throw JsonError(type.Name() + " has no JSON form");
    }

    json::value WriteList(const ListType& type, const void* list) const
    {
        json::array array;
        for (size_t index = 0; index < type.Size(list); ++index)
        {
            bool flag = false;
            const void* element = type.At(list, index);
            if (!element)
                type.Read(list, index, &flag);
            array.push_back(Write(type.Element(), element ? element : &flag));
        }
        return array;
    }

    std::string KeyText(const Type& type, const void* key) const
    {
        if (type.Category == Kind::Enum && type.As<EnumType>().Names.WireForm == EnumInfo::AsNumber)
            return type.As<EnumType>().Names.NameOf(type.As<EnumType>().Get(key));
        return JsonValue(Write(type, key)).Text();
    }

    json::value WriteMap(const MapType& type, const void* map) const
    {
        json::object object;
        type.ForEach(map, [&](const void* key, const void* value) {
            object[KeyText(type.Key(), key)] = Write(type.Mapped(), value);
        });
        return object;
    }

    json::value WriteRecord(const MemberList& listed, const void* record) const
    {
        json::object object;
        for (const JsonMember& member : listed.JsonMembers)
            if (json::value child = Write(member.GetType(), member.In(record), member.Converter.get());
                !child.is_null())
                object[member.Name] = std::move(child);
        for (const JsonExtensionMember& extension : listed.JsonExtensions)
            if (!extension.IsHook())
                for (const auto& [name, child] : static_cast<const JsonExtensionData*>(extension.In(record))->Entries())
                    object.emplace(name, child.Native());
        return object;
    }

    const JsonSettings& mSettings;
};
} // namespace

JsonSettings& Json::DefaultSettings()
{
    static JsonSettings sSettings;
    return sSettings;
}

void Json::ReadValue(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings)
{
    try
    {
        Reader(json, settings).Read(json.Native(), type, value);
    }
    catch (const JsonError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        throw JsonError(error.what());
    }
}

namespace
{
bool ReadStream(std::string_view text, std::string_view stopAt, const Type& type, void* value,
                const JsonSettings& settings)
{
    // As deep as a parse into a tree goes.
    constexpr std::size_t kMaxDepth = 64;
    json::parse_options options;
    options.max_depth = kMaxDepth;
    json::basic_parser<StreamReader> parser(options, text, type, value, settings, stopAt);
    json::error_code error;
    try
    {
        if (parser.write_some(false, text.data(), text.size(), error) < text.size() && !error)
            error = json::error::extra_data;
    }
    catch (const StreamReader::Stopped&)
    {
        return false;
    }
    catch (const std::exception& failure)
    {
        throw parser.handler().Located(failure);
    }
    if (error)
        throw JsonError("malformed JSON: " + error.message());
    return true;
}
} // namespace

void Json::ReadText(std::string_view text, const Type& type, void* value, const JsonSettings& settings)
{
    ReadStream(text, {}, type, value, settings);
}

bool Json::ReadTextUnless(std::string_view text, std::string_view member, const Type& type, void* value,
                          const JsonSettings& settings)
{
    return ReadStream(text, member, type, value, settings);
}

JsonValue Json::WriteValue(const Type& type, const void* value, const JsonSettings& settings)
{
    return JsonValue(Writer(settings).Write(type, value));
}
