#pragma once

#include "core/containers/EnumList.h"
#include "core/data/enums/SoulEnums.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiComponent.h"

class Animator;
class Button;
class Image;
class Label;
class RuneSlot;
class SoulSlot;
struct Sprite;

// One card of a reveal: its back, the turn, and the soul or rune that it shows, with effects by grade.
class GachaCard : public UiComponent
{
public:
    enum class Kind
    {
        Soul,
        Rune
    };
    // The open effects, from the faintest.
    enum class Glow
    {
        None,
        Low,
        Middle,
        High
    };

    static void Describe(Members<GachaCard>& m);

    // Hides the face, the effects and the turn, and makes the button pressable.
    void Reset();
    // `back` is the picture of the closed card, `highGrade` adds its radiance; `highTurn` picks the long turn that
    // plays before its effect.
    void SetSoul(int soulId, int pieces, std::shared_ptr<Sprite> back, bool highGrade, bool highTurn);
    void SetRune(int runeId, std::shared_ptr<Sprite> back, bool highGrade, bool highTurn);
    // The faint glow that waits on a closed card.
    void ShowDefaultEffect();
    // Turns the card and shows its face. The glow and the five-star background come with it.
    Routine CoOpen(Glow glow, bool withBurst);

    bool IsOpen() const { return mOpen; }
    // A turned soul card that brings pieces shows their count.
    bool ShowsPieces() const;
    bool HasCard() const { return mKind == Kind::Soul ? mSoulId != 0 : mRuneId != 0; }
    Kind CardKind() const { return mKind; }
    int SoulID() const { return mSoulId; }
    int RuneID() const { return mRuneId; }
    // The soul's or the rune's name, in the player's language.
    std::string Name() const;
    Ref<Button> CardButton() const { return Button; }
    void SetButtonVisible(bool visible);
    void HideGenerateEffect();

    // Raised by the card's button.
    Event<> Clicked;

private:
    void OnClickCard();
    Routine CoTurn();
    void ShowGlow(Glow glow, bool withBurst);

    Ref<Image> Image_Card;
    Ref<Object> Obj_HighGradeBG;
    Ref<::Button> Button;
    Ref<Animator> Animator_Open;
    Ref<SoulSlot> SoulSlot;
    Ref<::RuneSlot> RuneSlot;
    Ref<Label> Text_RuneName;
    Ref<Label> Text_CardPiece;
    Ref<Object> mGroup_Pieces;
    Ref<Object> mEffect_LowDefault;
    Ref<Object> mEffect_HighDefault;
    Ref<Object> mEffect_LowOpen;
    Ref<Object> mEffect_MiddleOpen;
    Ref<Object> mEffect_HighOpen;
    Ref<Object> mEffect_5StarBG;
    Ref<Object> mEffect_CardGenerate01;
    // Under a turned soul card: its name and element.
    Ref<Object> mCaption;
    Ref<Label> Text_SoulName;
    Ref<Label> Text_Element;
    EnumList<Enumerations::ElementalType, Color> ElementColors;

    Kind mKind = Kind::Soul;
    int mSoulId = 0;
    int mRuneId = 0;
    bool mHighTurn = false;
    bool mOpen = false;
};
