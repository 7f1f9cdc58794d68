#include "clans/ClanTexts.h"
#include "clans/ClanParts.h"

#include "core/data/records/ItemProto.h"
#include "core/state/ClanData.h"
#include "core/state/ClanRecords.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Label.h"
#include "net/messages/ClanMessages.h"
#include "ui/rules/ClanRules.h"

using ClanParts::User;

namespace ClanTexts
{
std::string ArenaTier(Enumerations::ClanConditionArenaTier tier)
{
    Label shown;
    const auto before = static_cast<Enumerations::ClanConditionArenaTier>(static_cast<int>(tier) - 1);
    InterfaceUtility::SetClanConditionArenaGrade(before, shown);
    return shown.Text();
}

int JoinWay(int way)
{
    switch (static_cast<Enumerations::ClanConditionJoinWay>(way))
    {
    case Enumerations::ClanConditionJoinWay::Auto: return StringConstants::CLAN_CREATE_CONDITION_AUTO;
    case Enumerations::ClanConditionJoinWay::Approve: return StringConstants::CLAN_CREATE_CONDITION_APPROVE;
    }
    return 0;
}

void ApplyAttendance(const NetworkMessages::ClanAttendResponse& answer)
{
    UserData& user = User();
    for (const ClanAttendInfo& reward : answer.Rewards)
    {
        if (reward.RewardID == static_cast<uint64_t>(ProtoData::SystemItemProto::GOLD))
            user.SetGoldCount(reward.Current);
        else if (reward.RewardID == static_cast<uint64_t>(ProtoData::SystemItemProto::CLAN_POINT))
        {
            user.clanPoint = user.MyClan->UserClanPoint = reward.Current;
            // Earned points count towards the lifetime total, as a mail's do.
            user.TotalClanRaidPoint += reward.Amount;
        }
    }
    if (const Shared<ClanUserInfo> me = user.MyClan->FindClanUser(user.ID))
        me->Attend = 1;
}
} // namespace ClanTexts
