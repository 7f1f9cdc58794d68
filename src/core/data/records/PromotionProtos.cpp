/*
 * Binds the columns of the mileage, banner and advertisement reward tables to their structs; there
 * is no other logic here. Advertisement rewards and their groups are separate tables that share
 * the adreward_group column, through which a reward finds its limits.
 */
#include "core/data/records/PromotionProtos.h"

#include "core/data/records/References.h"

namespace ProtoData
{

void MileageProto::MileageReward::Describe(Members<MileageReward>& m)
{
    // {0} takes the number of the reward, counted from 1 by the Nested call below, so the first
    // pair is reward_id_1 and reward_value_1.
    m.Column("reward_id_{0}", NAMED(id), To::Row("item"));
    m.Column("reward_value_{0}", NAMED(Value));
}

void MileageProto::Describe(Members<MileageProto>& m)
{
    m.Column("id", NAMED(Id));
    m.Column("score", NAMED(Score));
    m.Nested(1, 3, NAMED(MileageRewardArr));
    m.Column("event_type", NAMED(EventType));
}

void RollingBannerProto::Describe(Members<RollingBannerProto>& m)
{
    m.Column("id", NAMED(id));
    m.Column("bannerType", NAMED(bannerType));
    m.Column("makePopupType", NAMED(makePopupType));
    m.Column("packageIndex", NAMED(packageIndex));
    m.Column("url", NAMED(url));
    m.Column("bundleName", NAMED(bundleName));
    m.Column("popupName", NAMED(popupName));
    m.Column("visibleType", NAMED(visibleType));
    m.Column("insertBanner", NAMED(insertBanner));
    // The stored name goes with an extra _EN suffix for its pictures, so both forms matter when a
    // banner picture is renamed.
    m.Column("spriteName", NAMED(spriteName), To::Pictures("event _EN"));
}

void AdsRewardProto::Describe(Members<AdsRewardProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("adreward_group", NAMED(RewardGroup));
    m.Column("main_type", NAMED(MainType));
    m.Column("sub_type", NAMED(SubType));
    // Described as a bare number, without the link to the item table that the mileage rewards
    // declare.
    m.Column("item_id", NAMED(ItemID));
    m.Column("value", NAMED(count));
    m.Column("rate", NAMED(Rate));
}

void AdsRewardGroupProto::Describe(Members<AdsRewardGroupProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("adreward_group", NAMED(RewardGroup));
    m.Column("retry_time", NAMED(RetrySeconds));
    m.Column("limit_count", NAMED(LimitCount));
    m.Column("display_lock", NAMED(DisplayLock));
}

} // namespace ProtoData
