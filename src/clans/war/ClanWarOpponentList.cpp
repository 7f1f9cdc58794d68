/*
 * Draws a member of the opposing clan with leader soul, power and defences left. The opponent
 * carries just the leader's id, level and grade, so SoulOf builds a full soul from them through
 * the same conversion the clan's own rows use.
 */
#include "clans/war/ClanWarOpponentList.h"

#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarSettingParts.h"
#include "core/state/ClanWarData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanWarOppenentListCell);
REGISTER_COMPONENT(ClanWarOpponentScrollView);

using OptionalParts::Show;
using namespace ClanWarSettingParts;

namespace
{
// Wraps the three values in a list of one, so the result holds one soul or none. An id missing
// from the soul table gives null, and the caller then clears the slot.
Shared<BaseSoulData> SoulOf(int protoId, int level, int grade)
{
    const std::vector<Shared<BaseSoulData>> souls =
        ClanWarSouls::Of({ClanSoulData{.ProtoId = protoId, .Level = level, .Grade = grade}});
    return souls.empty() ? nullptr : souls.front();
}
} // namespace

void ClanWarOppenentListCell::Describe(Members<ClanWarOppenentListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mLeaderSoul)).Field(NAMED(mObj_Defences)).Field(NAMED(mText_Power));
    m.Field(NAMED(mButton_Attack));
}

void ClanWarOppenentListCell::UpdateContent(const Shared<ClanWarOppenentData>& opponent)
{
    ShowFirst(mObj_Defences, 0);
    if (const Shared<BaseSoulData> leader = SoulOf(opponent->leadersoulId, opponent->Level, opponent->Grade))
        mLeaderSoul->Setup(leader);
    else
        mLeaderSoul->Clear();
    // At a DefCnt of 0 the row stays visible but can no longer be attacked; from 1 upwards the
    // button works.
    mButton_Attack->Interactable = opponent->DefCnt > 0;
    ShowFirst(mObj_Defences, opponent->DefCnt);
    mText_Power->SetText(ToText(opponent->Cp));
}
