/*
 * Turns what happens to a battle's fighters into displays and floating texts. Adding a fighter
 * subscribes the canvas to its hits and effects and gives it a display; removing it undoes both. A
 * hit goes to one of three drawers, for evasions, criticals or other amounts, and effects go to a
 * fourth. Effect changes are also passed on to the fighter's display, if it has one.
 */
#include "battle/view/huds/BattleHudCanvas.h"

#include "battle/fighters/ActorEvents.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/huds/BattleHud.h"
#include "battle/view/huds/TextDrawers.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"

REGISTER_COMPONENT(BattleHudCanvas);

namespace
{

constexpr Color kEvadedColor = Color::FromBytes(255, 235, 4);
constexpr Color kHealColor{0, 1, 0, 1};
constexpr Color kOwnDamageColor = Color::FromBytes(255, 104, 87);
constexpr Color kEffectColor{1, 0, 1, 1};

// Whatever the rules do not count as negative is treated as a heal, in the choice of words, colour
// and icon alike.
bool IsHeal(const DamageResult& result)
{
    return !BattleUtility::IsNegative(result.Type);
}

// Meant for results that are dodged or immune, so one that is not dodged must be immune. A dodge
// that is both critical and penetrating gets the critical text.
int EvasionString(const DamageResult& result)
{
    if (!result.IsDodged)
        return IsHeal(result) ? StringConstants::BATTLE_UNRECOVERABLE : StringConstants::BATTLE_IMMUNE;
    if (result.IsCritical)
        return StringConstants::BATTLE_CRITICAL_DODGE;
    return result.IsPanetrated ? StringConstants::BATTLE_PANETRATE_DODGE : StringConstants::BATTLE_DODGE;
}
} // namespace

void BattleHudCanvas::Describe(Members<BattleHudCanvas>& m)
{
    m.Base<HudCanvasBase>().Field(NAMED(mPhysicalDamage)).Field(NAMED(mMagicDamage));
    m.Field(NAMED(mPhysicalCrit)).Field(NAMED(mMagicalCrit));
    m.Field(NAMED(mDamageDrawer)).Field(NAMED(mCritDrawer)).Field(NAMED(mEffectDrawer)).Field(NAMED(mDodgeDrawer));
}

void BattleHudCanvas::OnCreate()
{
    sInstance = this;
    ActorEvents::HudVisibilityChanged.Subscribe(this, &BattleHudCanvas::OnHudVisible);
}

void BattleHudCanvas::OnControllerAdd(BattleControllerBase& fighter, bool isPlayer)
{
    // A fighter added twice would otherwise be subscribed twice, and each of its hits would show
    // two texts.
    OnControllerRemove(fighter, isPlayer);
    fighter.OnHit.Subscribe(this, &BattleHudCanvas::ShowText);
    fighter.OnEffectAdd.Subscribe(this, &BattleHudCanvas::OnEffectAdd);
    fighter.OnEffectRemove.Subscribe(this, &BattleHudCanvas::OnEffectRemove);
    fighter.OnEffectResist.Subscribe(this, &BattleHudCanvas::OnEffectResist);
    // The display picks up the effects that the fighter already has; the subscription brings the
    // later ones.
    AddHud(fighter, isPlayer);
}

void BattleHudCanvas::OnControllerRemove(BattleControllerBase& fighter, bool)
{
    RemoveHud(fighter);
    fighter.OnHit.Unsubscribe(this);
    fighter.OnEffectAdd.Unsubscribe(this);
    fighter.OnEffectRemove.Unsubscribe(this);
    fighter.OnEffectResist.Unsubscribe(this);
}

void BattleHudCanvas::ShowText(BattleControllerBase& fighter, const DamageResult& result)
{
    // An evaded result shows words in place of its amount, whether it was damage or a heal.
    if (result.IsDodged || result.IsImmuned)
        return mDodgeDrawer->ShowText(fighter, StringTable::GetString(EvasionString(result)), kEvadedColor, false);

    // A critical heal uses the critical drawer too, but keeps the heal colour.
    BattleTextDrawer& drawer = result.IsCritical ? *mCritDrawer : *mDamageDrawer;
    const bool isHeal = IsHeal(result);
    drawer.ShowText(fighter, ToText(result.Amount, "N0"), isHeal ? kHealColor : DamageColor(fighter, result),
                    !isHeal && result.IsPanetrated);
}

Color BattleHudCanvas::DamageColor(const BattleControllerBase& victim, const DamageResult& result) const
{
    const bool isMagic = result.Damage == Enumerations::DamageType::MagicDamage;
    // Tested before the victim's side: a critical magic hit on a player's fighter takes
    // mMagicalCrit, not kOwnDamageColor.
    if (result.IsCritical)
        return isMagic ? mMagicalCrit : mPhysicalCrit;
    if (victim.IsPlayer)
        return kOwnDamageColor;
    return isMagic ? mMagicDamage : mPhysicalDamage;
}

void BattleHudCanvas::ShowEffectText(BattleControllerBase& fighter, const ProtoData::BattleEffectProto& effect,
                                     bool resisted)
{
    std::string text = StringTable::GetString(effect.iName);
    // The effect's own name becomes the argument of the resist sentence.
    if (resisted)
        text = StringTable::GetFormatString(StringConstants::BATTLE_EFFECT_RESIST, {{"EffectName", text}});
    mEffectDrawer->ShowText(fighter, std::move(text), kEffectColor, false);
}

void BattleHudCanvas::OnEffectAdd(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect)
{
    // Shown even for a fighter without a display, such as a raid boss.
    ShowEffectText(fighter, *effect, false);
    if (const Ref<BattleHud> hud = HudOf(fighter))
        hud->OnEffectAdd(effect);
}

void BattleHudCanvas::OnEffectRemove(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect)
{
    if (const Ref<BattleHud> hud = HudOf(fighter))
        hud->OnEffectRemove(effect);
}

void BattleHudCanvas::OnEffectResist(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect)
{
    // A resisted effect never reaches the display, so it gets a text but no icon.
    ShowEffectText(fighter, *effect, true);
}
