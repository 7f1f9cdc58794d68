/*
 * Reads a clip set from XML and looks up its clips by name or trigger. The reader goes down from
 * the set to its clips and on to their tracks and calls, and `Enter` notes each element's offset
 * before checking it. `Read` can therefore turn an `invalid_argument` from any of these steps into
 * an `AssetError` with file and line. The lookups return pointers into `Clips`, which hold only as
 * long as the set lives and that vector is unchanged.
 */
#include "engine/anim/ClipSet.h"

#include "engine/io/Assets.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace
{
class ClipSetReader
{
public:
    explicit ClipSetReader(const AssetFile& file) : mFile(file) {}

    ClipSet Read()
    {
        pugi::xml_document document;
        try
        {
            const pugi::xml_parse_result result = document.load_buffer(mFile.Bytes.data(), mFile.Bytes.size());
            // The offset is taken before the result is tested, so that a syntax error is reported
            // at its own place too.
            mOffset = result.offset;
            if (!result)
                throw std::invalid_argument(result.description());
            return ReadSet(document.document_element());
        }
        catch (const std::invalid_argument& error)
        {
            const auto line = 1 + std::ranges::count(std::string_view(mFile.Bytes).substr(0, mOffset), '\n');
            throw AssetError(fmt::format("{}:{}: {}", mFile.SourcePath, line, error.what()));
        }
    }

private:
    void Enter(pugi::xml_node node, std::string_view name, std::initializer_list<std::string_view> attributes)
    {
        mOffset = node.offset_debug();
        if (node.name() != name)
            throw std::invalid_argument(fmt::format("unexpected element <{}>", node.name()));
        // An unknown attribute is an error, so a misspelled one cannot pass unnoticed as a default
        // value.
        for (const pugi::xml_attribute attribute : node.attributes())
            if (std::ranges::find(attributes, attribute.name()) == attributes.end())
                throw std::invalid_argument(fmt::format("<{}> has no attribute \"{}\"", name, attribute.name()));
    }

    static std::string Required(pugi::xml_node node, const char* name)
    {
        // A missing attribute reads as an empty text in pugixml, so missing and empty are refused
        // alike.
        if (!*node.attribute(name).value())
            throw std::invalid_argument(fmt::format("<{}> needs \"{}\"", node.name(), name));
        return node.attribute(name).value();
    }

    ClipSet ReadSet(pugi::xml_node root)
    {
        Enter(root, "Clips", {"realTime"});
        ClipSet set{mFile.Name, root.attribute("realTime").as_bool()};
        // The order matters: `Animator` takes the first clip as its default state.
        for (const pugi::xml_node node : root.children())
            set.Clips.push_back(ReadClip(node));
        return set;
    }

    AnimatorClip ReadClip(pugi::xml_node node)
    {
        Enter(node, "Clip", {"name", "trigger", "next", "length", "loop"});
        AnimatorClip clip{.Name = Required(node, "name"),
                          .Next = node.attribute("next").value(),
                          .Length = KeyText::ParseNumber(node.attribute("length").as_string("0")),
                          .Loops = node.attribute("loop").as_bool()};
        // A clip without a trigger of its own is started by its name.
        clip.Trigger = node.attribute("trigger").as_string(clip.Name.c_str());
        // The search goes through the XML and not through the clips read so far, so that a clip
        // can name one further down.
        if (!clip.Next.empty() && !node.parent().find_child_by_attribute("name", clip.Next.c_str()))
            throw std::invalid_argument(fmt::format("there is no clip \"{}\"", clip.Next));

        for (const pugi::xml_node child : node.children())
        {
            // Whatever is not a call is read as a track, where `Enter` refuses an element of
            // another name.
            const bool isCall = std::string_view(child.name()) == "Call";
            const float end = isCall ? clip.Calls.emplace_back(ReadCall(child)).Time
                                     : clip.Tracks.emplace_back(ReadTrack(child)).Keys.back().Time;
            // The clip grows to its latest call or last listed key: a length of 1 with a key at
            // 1.5 becomes 1.5. Without this, a call after the end of a loop would fall into the
            // next round.
            clip.Length = std::max(clip.Length, end);
        }
        // `Animator` goes through the calls by number and expects rising times. The stable sort
        // keeps calls of equal time in file order.
        std::ranges::stable_sort(clip.Calls, {}, &AnimatorClip::Call::Time);
        return clip;
    }

    AnimatorClip::Track ReadTrack(pugi::xml_node node)
    {
        Enter(node, "Track", {"path", "property", "keys", "ease", "optional"});
        const std::optional<Ease> ease = ParseEnum<Ease>(node.attribute("ease").as_string("Linear"));
        if (!ease)
            throw std::invalid_argument(fmt::format("unknown ease \"{}\"", node.attribute("ease").value()));
        std::vector<KeyText> keys = KeyText::ParseList(Required(node, "keys"));
        // `ReadClip` takes the last key's time without a test, so a track without keys must not
        // leave here.
        if (keys.empty())
            throw std::invalid_argument("a track needs keys");
        return {node.attribute("path").value(), Required(node, "property"), std::move(keys), *ease,
                node.attribute("optional").as_bool()};
    }

    AnimatorClip::Call ReadCall(pugi::xml_node node)
    {
        Enter(node, "Call", {"time", "path", "action", "argument"});
        // Path and argument may be left out; an empty path means the animator's own object.
        return {KeyText::ParseNumber(Required(node, "time")), node.attribute("path").value(), Required(node, "action"),
                node.attribute("argument").value()};
    }

    // The file is held by reference and has to outlive the reader, as it does in `Decode`.
    const AssetFile& mFile;
    std::size_t mOffset = 0;
};

// `key` selects the member to compare. Where several clips share a value the first one wins, and
// no match gives null.
const AnimatorClip* FindBy(const std::vector<AnimatorClip>& clips, std::string AnimatorClip::* key,
                           std::string_view value)
{
    const auto found = std::ranges::find(clips, value, key);
    return found == clips.end() ? nullptr : &*found;
}
} // namespace

std::shared_ptr<ClipSet> ClipSet::Decode(const AssetFile& file)
{
    return std::make_shared<ClipSet>(ClipSetReader(file).Read());
}

const AnimatorClip* ClipSet::Find(std::string_view name) const
{
    return FindBy(Clips, &AnimatorClip::Name, name);
}

const AnimatorClip* ClipSet::FindTriggered(std::string_view trigger) const
{
    return FindBy(Clips, &AnimatorClip::Trigger, trigger);
}

std::shared_ptr<ClipSet> TextForm<std::shared_ptr<ClipSet>>::Parse(std::string_view text)
{
    if (std::shared_ptr<ClipSet> clips = Assets::Find<ClipSet>(text))
        return clips;
    // A name that finds no set throws here, so the caller does not get a null set.
    throw std::invalid_argument(fmt::format("there is no clip set \"{}\"", text));
}
