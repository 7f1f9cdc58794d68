/*
 * Takes the portraits of the packed models. PackPortraits matches the "portraits" option of a
 * model with the "for" list of a portrait, and a Sitting makes the toon picture and, unless the
 * portrait is "single", a painted one. The sitting holds the model's packed bytes, which both key
 * the cache and fill the studio, and that studio is then shared by its pictures. The models have
 * to be in their bundles before a sitting is made.
 */
#include "engine/io/Package.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/art/Pictures.h"
#include "tools/packer/art/Svg.h"
#include "tools/packer/models/ModelLibrary.h"
#include "tools/packer/portraits/Studio.h"

#include <regex>

namespace
{
constexpr std::string_view kPaintedSuffix = "_fantasy";
constexpr const char* kRestingClip = "DefaultA";
constexpr float kDefaultTurn = 22;

void ApplyMask(Bitmap& picture, const Bitmap& mask)
{
    // Only the area that both pictures share is touched, and alphas multiply: 200 under a mask of
    // 128 becomes 100. Pixels beyond a smaller mask stay as they are.
    for (int y = 0; y < std::min(picture.Height(), mask.Height()); ++y)
        for (int x = 0; x < std::min(picture.Width(), mask.Width()); ++x)
            picture.At(x, y).A = static_cast<uint8_t>(picture.At(x, y).A * mask.At(x, y).A / 255);
}

// Makes the pictures of one model. The studio is set up only if the cache lacks one of them.
class Sitting
{
public:
    Sitting(PackContext& context, const ModelLibrary& library, const Block& model)
        : mContext(context), mModel(model), mFigure(PackedModel(model))
    {
        if (model.Head.Options.contains("holds"))
            mHeld = PackedModel(library.Require("model", model.Head.Text("holds"), model.Head));
    }

    void Take(const Statement& portrait, bool painted)
    {
        portrait.Allow("for bundle suffix size density height raise turn back mask single");
        const std::string back = Frame(portrait, "back");
        const std::string mask = Frame(portrait, "mask");
        // Whatever shapes the picture must be in this key, or a stale one would be reused. The
        // model's options come in with Head.Rest, and the drawings as text with the accent colour
        // filled in.
        const std::string png = mContext.Cached(
            "portraits",
            {Bitmap::kPngEncoding, mFigure, mHeld, mModel.Head.Rest, portrait.Rest, back, mask, painted ? "p" : ""},
            [&] { return Compose(ShotOf(portrait, painted), back, mask).EncodePng(); });

        // The bundle is named after the portrait unless an option names another; painted pictures
        // go to a bundle of their own, marked by the suffix.
        const Destination target{
            {portrait.Text("bundle", portrait.Name(0)) + std::string(painted ? kPaintedSuffix : "")}};
        // The same picture is emitted under the model's name and under each of its aliases.
        std::vector<std::string> names = mModel.Head.Texts("alias");
        names.push_back(mModel.Name());
        for (const std::string& name : names)
            Pictures::Emit(mContext, target, name + portrait.Text("suffix"),
                           {.Png = png, .Density = portrait.Number("density", 1)}, mModel.Head.Where);
    }

private:
    std::string PackedModel(const Block& model) const
    {
        // This must match where the models step emits the file. That step adds the built-in bundle
        // at the end of the list, so the first one is the model's own.
        const PackedBundle& bundle = mContext.Bundles().at(model.Target.Bundles.at(0));
        return bundle.at(model.Target.Prefix + model.Name() + ".glb").Bytes;
    }

    // The drawing that an option names, in the model's accent colour; empty without the option.
    std::string Frame(const Statement& portrait, const std::string& option) const
    {
        if (!portrait.Options.contains(option))
            return {};
        for (const SourceFile& source : mContext.Sources("models", ".svg"))
            if (source.Stem() == portrait.Text(option))
                return std::regex_replace(source.Read(), std::regex("currentColor"),
                                          mModel.Head.Text("accent", "white"));
        portrait.Fail("there is no drawing " + portrait.Text(option));
    }

    Studio::Shot ShotOf(const Statement& portrait, bool painted) const
    {
        Studio::Shot shot{.Size = portrait.Pair("size", Vec2(1)),
                          .Clip = kRestingClip,
                          .Turn = portrait.Number("turn", kDefaultTurn),
                          .Raise = portrait.Number("raise", 0),
                          .Painted = painted};
        // A close-up keeps the resting clip. The model's "pose", a clip and a time, counts only
        // for a whole figure and only when both values are there.
        if (portrait.Options.contains("height"))
            shot.Height = portrait.Number("height", 0);
        else if (const std::vector<std::string> pose = mModel.Head.Texts("pose"); pose.size() == 2)
            std::tie(shot.Clip, shot.Time) = std::pair(pose[0], std::stof(pose[1]));
        return shot;
    }

    Bitmap Compose(const Studio::Shot& shot, const std::string& back, const std::string& mask)
    {
        if (!mStudio)
        {
            const auto package = Package::InMemory("sitting", {{"figure.glb", mFigure}, {"held.glb", mHeld}});
            mStudio.emplace(package->Load<Model>("figure"), mHeld.empty() ? nullptr : package->Load<Model>("held"));
        }
        Bitmap picture = mStudio->Take(shot);
        if (!back.empty())
        {
            Bitmap backdrop = Svg::Draw(back, 1);
            // The result takes the backdrop's size, with the picture centred on it: 200 wide on
            // 256 starts at 28.
            backdrop.Overlay(picture, (backdrop.Width() - picture.Width()) / 2,
                             (backdrop.Height() - picture.Height()) / 2);
            picture = std::move(backdrop);
        }
        // The mask comes last, so it trims the backdrop as well as the figure.
        if (!mask.empty())
            ApplyMask(picture, Svg::Draw(mask, 1));
        return picture;
    }

    // The initializer of mFigure calls PackedModel, which reads mContext, so mContext has to stay
    // declared before it.
    PackContext& mContext;
    const Block& mModel;
    std::string mFigure;
    std::string mHeld;
    std::optional<Studio> mStudio;
};

void PackPortraits(PackContext& context)
{
    // The models, whose step comes earlier, are not all there.
    if (!context.Errors().empty())
        return;
    const ModelLibrary library(context.Sources("models", ".models"));
    for (const Block* model : library.All("model"))
    {
        Sitting sitting(context, library, *model);
        for (const Block* portrait : library.All("portrait"))
        {
            if (std::ranges::count(portrait->Head.Texts("for"), model->Head.Text("portraits")) == 0)
                continue;
            sitting.Take(portrait->Head, false);
            if (!portrait->Head.Has("single"))
                sitting.Take(portrait->Head, true);
        }
    }
}

const PackStep kStep("portraits", PackPhase::Produce, PackPortraits);
} // namespace
