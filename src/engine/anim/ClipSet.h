#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/KeyText.h"
#include "engine/reflect/TextForm.h"

#include <memory>

struct AssetFile;

// One state of an animator: keyframes for the objects below it, and actions to call on the way.
struct AnimatorClip
{
    struct Track
    {
        std::string Path;
        std::string Property;
        std::vector<KeyText> Keys;
        Ease Easing = Ease::Linear;
        // Skipped where the path names no object, so that one set can serve differing templates.
        bool IsOptional = false;
    };

    struct Call
    {
        float Time = 0;
        std::string Path;
        std::string Action;
        std::string Argument;
    };

    std::string Name;
    std::string Trigger;
    // The state that follows, one frame after this one has ended.
    std::string Next;
    float Length = 0;
    bool Loops = false;
    std::vector<Track> Tracks;
    std::vector<Call> Calls;
};

// The states of an animator, read from the XML that content/README.md describes. The first is the default one.
struct ClipSet
{
    static constexpr std::string_view kExtensions[] = {".clips"};
    static std::shared_ptr<ClipSet> Decode(const AssetFile& file);

    const AnimatorClip* Find(std::string_view name) const;
    const AnimatorClip* FindTriggered(std::string_view trigger) const;

    std::string Name;
    bool UsesRealTime = false;
    std::vector<AnimatorClip> Clips;
};

// The name of a clip set.
template <>
struct TextForm<std::shared_ptr<ClipSet>>
{
    static std::shared_ptr<ClipSet> Parse(std::string_view text);
};
