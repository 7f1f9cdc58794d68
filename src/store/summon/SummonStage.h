#pragma once

#include "core/containers/EnumList.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Math.h"
#include "engine/ui/UiComponent.h"
#include "store/summon/GachaCard.h"

class Animator;
class Image;
class Label;
struct Sprite;

// The pictures that a reveal's cards wear: the large card of the summon, then the backs by kind and grade.
enum class CardIconType
{
    MainSoulCard,
    MainRuneCard,
    SoulLowGrade,
    SoulHighGrade,
    RuneLowGrade,
    RuneHighGrade
};
ENUM_NAMES(CardIconType, MainSoulCard, MainRuneCard, SoulLowGrade, SoulHighGrade, RuneLowGrade, RuneHighGrade)

// What the two reveals share around their cards: the summoning circle with the main card, a light that takes the colour
// of the best card drawn, and the moment that greets a card of the highest grade.
class SummonStage : public UiComponent
{
public:
    using CardSpriteList = EnumList<CardIconType, std::shared_ptr<Sprite>>;

    static void Describe(Members<SummonStage>& m);

    const std::shared_ptr<Sprite>& SpriteOf(CardIconType type) const { return CardSprites[type]; }
    // The main card of the summon, and the light of the best glow among its cards.
    void Prepare(GachaCard::Kind kind, GachaCard::Glow best);
    // Greets a card of the highest grade by its name; it waits for nothing.
    void Crown(const std::string& name);
    // Says what the count on a soul's card is.
    void ShowPiecesLegend(bool visible);

private:
    Ref<Image> mMainCardImage;
    CardSpriteList CardSprites;
    // Tinted by the best glow: none, low, middle, high.
    std::vector<Ref<Image>> mGradeLights;
    std::vector<Color> mGradeColors;
    Ref<Object> mTopGradeBurst;
    Ref<Animator> mCrown;
    Ref<Label> mCrownName;
    Ref<Object> mPiecesLegend;
};
