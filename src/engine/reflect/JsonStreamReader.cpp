#include "engine/reflect/JsonTreeReader.h"

#include <boost/json/basic_parser_impl.hpp>
#include <charconv>

using Kind = Type::Kind;
using namespace JsonParts;

namespace
{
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
                JsonTreeReader(JsonValue(), mSettings)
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
            JsonTreeReader(document, mSettings).Read(document.Native(), *target.Of, target.Value, target.Converter);
        }
        else
            JsonTreeReader(JsonValue(), mSettings).Read(node, *target.Of, target.Value, target.Converter);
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
} // namespace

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
