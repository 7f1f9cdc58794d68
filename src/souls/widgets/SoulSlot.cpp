/*
 * Draws a soul's card from a player's record or from a bare prototype. Both `Setup` overloads
 * store the record and the prototype first, because the helpers that follow read them from the
 * members. `ShowPrototype` then sets picture, frame and stars, the level is shown or hidden, and
 * `ShowMarks` brings each mark that depends on the soul up to date. Without a prototype the card
 * is cleared instead.
 */
#include "souls/widgets/SoulSlot.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/stats/StatusHelper.h"
#include "engine/ui/Selectable.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"

using Enumerations::ElementalType;
using namespace OptionalParts;

REGISTER_COMPONENT(SoulSlot);

void SoulSlot::Describe(Members<SoulSlot>& m)
{
    m.Base<SoulCard>().Optional(NAMED(isPortrait)).Optional(NAMED(isCutImage)).Optional(NAMED(mSlotRoot));
    m.Optional(NAMED(mIconImage)).Optional(NAMED(mFrameImage)).Optional(NAMED(mObj_Stars));
    m.Optional(NAMED(mNewMark)).Optional(NAMED(mSelectMark)).Optional(NAMED(selectedTeamMark));
    m.Optional(NAMED(mObj_Upgrade)).Optional(NAMED(mObj_Dispatch)).Optional(NAMED(mObj_Adventure));
    m.Optional(NAMED(mObj_UpEffect)).Optional(NAMED(mObj_DownEffect));
}

void SoulSlot::Setup(Shared<BaseSoulData> soulData, bool, bool upgrade, bool)
{
    // A record of a soul that the tables do not know empties the card rather than leave another soul on it.
    const auto proto = soulData ? DataManager::Souls().Find(soulData->ProtoID) : nullptr;
    if (!proto)
        return Clear();

    // Moved only after the lookup above has used it; from here on the member is the one to read.
    mSoulData = std::move(soulData);
    mSoulProto = proto;
    // `isCutImage` matters for portraits alone; a slot that is no portrait takes the face picture
    // either way.
    const std::string portraits = isCutImage ? BundleNames::Illust_Cut() : BundleNames::Illust_Crop();
    ShowPrototype(isPortrait ? portraits : BundleNames::Face_Box(), mSoulData->Grade);
    ShowLevel(*mSoulData);
    ShowMarks(true, upgrade);
}

void SoulSlot::Setup(Shared<ProtoData::SoulProto> protoData, UsePlace usePlace)
{
    if (!protoData)
        return Clear();

    mSoulProto = std::move(protoData);
    // Null where the prototype has no record; the card then takes the default grade and, on the
    // main panel, level 1.
    mSoulData = mSoulProto->SoulData();
    const bool asOwned = usePlace == UsePlace::MainPanel;
    ShowPrototype(isPortrait ? BundleNames::Illust_Crop() : BundleNames::Face_Box(),
                  asOwned && mSoulData ? mSoulData->Grade : mSoulProto->iDefaultGrade);
    if (asOwned)
        ShowLevel(InterfaceUtility::FormatLevelBadge(mSoulData ? mSoulData->Level : 1), Color::White());
    else
        HideLevel();
    // Keeps the marks off even if a record was found.
    ShowMarks(false, false);
}

void SoulSlot::Clear()
{
    mSoulData = nullptr;
    mSoulProto = nullptr;
    // Hides the root and leaves the parts as they are; the next `ShowPrototype` shows it again.
    // The stage type and the items are kept.
    Show(mSlotRoot, false);
}

void SoulSlot::ShowPrototype(std::string bundleName, int stars)
{
    Show(mSlotRoot, true);
    CardPicture::Load(mIconImage, std::move(bundleName), mSoulProto->sResourceName);
    ShowElementAndClass(*mSoulProto);
    // The frame goes by the default grade and the stars by the grade passed in: a soul raised from
    // 3 to 5 keeps the frame of 3.
    SetSprite(mFrameImage, StaticResourceManager::Instance()->GetSoulFrame(mSoulProto->iDefaultGrade));
    InterfaceUtility::EnableGradeStar(mObj_Stars, stars, false);
}

void SoulSlot::ShowMarks(bool enabled, bool upgrade)
{
    SetNewSoul(enabled);
    SetUpgradeSoul(upgrade);
    // A mode that takes dispatched souls shows no dispatch mark, since being dispatched is no
    // obstacle there.
    SetDispatch(enabled && !GameModes::Of(mStageType).TakesDispatchedSouls);
    SetAdventure(enabled);
    // Hides both effects, which a comparison for an earlier soul may have left on. `SetupElement`
    // therefore has to be called after `Setup`.
    SetupElement(ElementalType::None);
}

void SoulSlot::SetSelected(bool show)
{
    Show(mSelectMark, show);
}

void SoulSlot::SetAsTeam(bool show)
{
    Show(selectedTeamMark, show);
}

void SoulSlot::SetNewSoul(bool enabled)
{
    // Without a record the mark goes off, even when the caller enables it.
    if (mNewMark)
        mNewMark->SetActive(enabled && mSoulData && mSoulData->IsNewlyAdded());
}

void SoulSlot::SetUpgradeSoul(bool enabled)
{
    if (mObj_Upgrade)
        mObj_Upgrade->SetActive(enabled && mSoulData && mSoulData->IsUpgradable());
}

void SoulSlot::SetDispatch(bool enabled)
{
    if (mObj_Dispatch)
        mObj_Dispatch->SetActive(enabled && mSoulData && mSoulData->IsDispatched());
}

void SoulSlot::SetAdventure(bool enabled)
{
    if (mObj_Adventure)
        mObj_Adventure->SetActive(enabled && mSoulData && mSoulData->IsAdventure());
}

void SoulSlot::SetupElement(ElementalType elementType)
{
    const bool compares = mSoulProto && elementType != ElementalType::None;
    // Only the sign counts: above 0 shows the up effect, below 0 the down effect, and 0 hides
    // both.
    const int advantage = compares ? StatusHelper::IsStronger(mSoulProto->Elemental, elementType) : 0;
    InterfaceUtility::SetActive(mObj_UpEffect, advantage > 0);
    InterfaceUtility::SetActive(mObj_DownEffect, advantage < 0);
}

Ref<Selectable> SoulSlot::GetSelectableToDisable() const
{
    return Get<Selectable>();
}
