/*
 * Dresses the scene around a reveal's cards: main card, coloured lights, crown and legend. Prepare
 * also switches off the crown and the legend, so Crown and ShowPiecesLegend have to be called
 * after it.
 */
#include "store/summon/SummonStage.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(SummonStage);

using OptionalParts::Show;

namespace
{
constexpr const char* kCrownClip = "Crown";
} // namespace

void SummonStage::Describe(Members<SummonStage>& m)
{
    m.Base<UiComponent>().Field(NAMED(mMainCardImage)).Field(NAMED(CardSprites)).Field(NAMED(mGradeLights));
    m.Field(NAMED(mGradeColors)).Optional(NAMED(mTopGradeBurst)).Optional(NAMED(mCrown)).Optional(NAMED(mCrownName));
    m.Optional(NAMED(mPiecesLegend));
}

void SummonStage::Prepare(GachaCard::Kind kind, GachaCard::Glow best)
{
    mMainCardImage->SetSprite(
        SpriteOf(kind == GachaCard::Kind::Soul ? CardIconType::MainSoulCard : CardIconType::MainRuneCard));
    // The glow's value is the index into the colours, held to the last one: with three colours,
    // index 3 takes colour 2. An empty list makes at throw.
    const Color light = mGradeColors.at(std::min(static_cast<size_t>(best), mGradeColors.size() - 1));
    for (const Ref<Image>& image : mGradeLights)
        image->SetColor(light);
    Show(mTopGradeBurst, best == GachaCard::Glow::High);
    if (mCrown)
        mCrown->Owner().SetActive(false);
    ShowPiecesLegend(false);
}

void SummonStage::Crown(const std::string& name)
{
    // The crown is optional in the layout; without it the greeting is skipped.
    if (!mCrown)
        return;
    if (mCrownName)
        mCrownName->SetText(name);
    // Prepare left the object inactive, so it is switched on before its clip starts.
    mCrown->Owner().SetActive(true);
    mCrown->SetEnabled(true);
    mCrown->Play(kCrownClip, 0);
}

void SummonStage::ShowPiecesLegend(bool visible)
{
    Show(mPiecesLegend, visible);
}
