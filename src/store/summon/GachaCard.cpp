/*
 * Drives one card of a summon reveal from closed to turned. A panel first calls Reset, then
 * SetSoul or SetRune to store the id and dress both sides, then ShowDefaultEffect, and at last
 * awaits CoOpen, which joins the turn and the glow. The card's kind decides which id counts, and
 * an id of 0 marks an empty card. Taps are only passed on through Clicked; the panel decides
 * whether the card turns.
 */
#include "store/summon/GachaCard.h"

#include "core/state/DataManager.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/widgets/EquipSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(GachaCard);

using OptionalParts::Show;

namespace
{
constexpr const char* kTurnLow = "TurnLow";
constexpr const char* kTurnHigh = "TurnHigh";
constexpr const char* kPieceFormat = "X {0}";
} // namespace

void GachaCard::Describe(Members<GachaCard>& m)
{
    m.Base<UiComponent>()
        .Field(NAMED(Image_Card))
        .Field(NAMED(Obj_HighGradeBG))
        .Field(NAMED(Button))
        .Field(NAMED(Animator_Open));
    m.Field(NAMED(SoulSlot)).Field(NAMED(RuneSlot)).Field(NAMED(Text_RuneName)).Field(NAMED(Text_CardPiece));
    m.Field(NAMED(mGroup_Pieces)).Field(NAMED(mEffect_LowDefault)).Field(NAMED(mEffect_HighDefault));
    m.Field(NAMED(mEffect_LowOpen)).Field(NAMED(mEffect_MiddleOpen)).Field(NAMED(mEffect_HighOpen));
    m.Field(NAMED(mEffect_5StarBG)).Optional(NAMED(mEffect_CardGenerate01));
    m.Optional(NAMED(mCaption)).Optional(NAMED(Text_SoulName)).Optional(NAMED(Text_Element));
    m.Optional(NAMED(ElementColors)).Action(NAMED(OnClickCard));
}

// Returns the card to its closed, empty state. Both ids go to 0, so HasCard is false whichever
// kind was set last; mKind itself keeps its old value.
void GachaCard::Reset()
{
    Animator_Open->Play(kTurnLow, 0);
    Animator_Open->SetEnabled(false);
    for (const Ref<Object>& effect : {mEffect_LowDefault, mEffect_HighDefault, mEffect_LowOpen, mEffect_MiddleOpen,
                                      mEffect_HighOpen, mEffect_5StarBG})
        Show(effect, false);
    Show(Ref<Object>(SoulSlot->Owner()), false);
    Show(Ref<Object>(RuneSlot->Owner().Parent()), false);
    Show(Text_RuneName, false);
    Show(mGroup_Pieces, false);
    Show(mCaption, false);
    // The radiance stands behind the card, so a slot without a card must not keep the last one's.
    Show(Obj_HighGradeBG, false);
    Show(mEffect_CardGenerate01, true);
    Owner().Find("Turn")->SetLocalScale(Vec3(1));
    // The turn hides the back halfway, so it has to be shown again before the card is dealt anew.
    Owner().Find("Turn/Back")->SetActive(true);
    Button->Interactable = true;
    mOpen = false;
    mSoulId = 0;
    mRuneId = 0;
}

void GachaCard::SetSoul(int soulId, int pieces, std::shared_ptr<Sprite> back, bool highGrade, bool highTurn)
{
    mKind = Kind::Soul;
    mSoulId = soulId;
    mHighTurn = highTurn;
    Image_Card->SetSprite(std::move(back));
    Show(Obj_HighGradeBG, highGrade);
    Text_CardPiece->SetText(Format(kPieceFormat, pieces));
    const auto soul = DataManager::Souls()[soulId];
    SoulSlot->Setup(soul);
    // The slot is filled now but stays hidden until CoTurn shows it.
    Show(Ref<Object>(SoulSlot->Owner()), false);
    if (Text_SoulName)
        Text_SoulName->SetTextId(soul->iName);
    if (Text_Element)
    {
        Text_Element->SetText(StringTable::GetString(StringConstants::ELEMENTAL_NAMES.at(soul->Elemental)));
        Text_Element->SetColor(ElementColors[soul->Elemental]);
    }
}

std::string GachaCard::Name() const
{
    if (mKind == Kind::Rune)
        return StringTable::GetString(DataManager::Items()[mRuneId]->iName);
    return StringTable::GetString(DataManager::Souls()[mSoulId]->iName);
}

void GachaCard::SetRune(int runeId, std::shared_ptr<Sprite> back, bool highGrade, bool highTurn)
{
    mKind = Kind::Rune;
    mRuneId = runeId;
    mHighTurn = highTurn;
    Image_Card->SetSprite(std::move(back));
    Show(Obj_HighGradeBG, highGrade);
    Text_RuneName->SetTextId(DataManager::Items()[runeId]->iName);
    RuneSlot->SetupProto(runeId, 1);
    Show(Ref<Object>(RuneSlot->Owner().Parent()), false);
}

void GachaCard::ShowDefaultEffect()
{
    if (!HasCard())
        return;
    // The radiance set by SetSoul or SetRune doubles as the record of a high card, so this has to
    // run after them.
    const bool high = Obj_HighGradeBG->IsActive();
    Show(mEffect_HighDefault, high);
    Show(mEffect_LowDefault, !high);
}

bool GachaCard::ShowsPieces() const
{
    return mOpen && mGroup_Pieces->IsActive();
}

void GachaCard::SetButtonVisible(bool visible)
{
    Button->Owner().SetActive(visible);
}

void GachaCard::HideGenerateEffect()
{
    Show(mEffect_CardGenerate01, false);
}

// The button is locked before the first wait, so a second tap during the turn finds it not
// interactable. mOpen is set last, so IsOpen stays false until the face is fully shown.
Routine GachaCard::CoOpen(Glow glow, bool withBurst)
{
    Button->Interactable = false;
    // The long turn finishes before its glow appears; with the short one the glow is lit first and
    // stays on through the turn.
    if (mHighTurn)
    {
        co_await CoTurn();
        ShowGlow(glow, withBurst);
    }
    else
    {
        ShowGlow(glow, withBurst);
        co_await CoTurn();
    }
    Show(mEffect_LowDefault, false);
    Show(mEffect_HighDefault, false);
    Show(Text_RuneName, mKind == Kind::Rune);
    // The count is compared as text: 0 pieces give "X 0" and hide the group, while 5 give "X 5"
    // and show it.
    Show(mGroup_Pieces, mKind == Kind::Soul && Text_CardPiece->Text() != Format(kPieceFormat, 0));
    Show(mCaption, mKind == Kind::Soul);
    mOpen = true;
}

Routine GachaCard::CoTurn()
{
    // The face lies under the back, which the turn hides halfway.
    Show(mKind == Kind::Soul ? Ref<Object>(SoulSlot->Owner()) : Ref<Object>(RuneSlot->Owner().Parent()), true);
    const Ref<Animator> animator = Animator_Open;
    animator->SetEnabled(true);
    animator->Play(mHighTurn ? kTurnHigh : kTurnLow, 0);
    co_await Until([animator] { return animator->IsFinished(); });
    animator->SetEnabled(false);
}

// At most one of the three open glows is shown, and None hides them all. The five-star background
// follows its own flag.
void GachaCard::ShowGlow(Glow glow, bool withBurst)
{
    Show(mEffect_LowOpen, glow == Glow::Low);
    Show(mEffect_MiddleOpen, glow == Glow::Middle);
    Show(mEffect_HighOpen, glow == Glow::High);
    Show(mEffect_5StarBG, withBurst);
}

void GachaCard::OnClickCard()
{
    Clicked();
}
