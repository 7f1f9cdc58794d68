/*
 * Maps the store, summon limit and advertisement records to the JSON keys of the server's answers,
 * and turns the two countdowns into dates. Each Describe ties keys to members, so parsing fills
 * the raw values first; StartCountdowns must run after that, because it reads the seconds that
 * were parsed.
 */
#include "core/state/StoreData.h"

void StoreProductData::Describe(Members<StoreProductData>& m)
{
    m.Json("limit_count", &StoreProductData::PurchaseLimitCount)
        .Json("init_time", &StoreProductData::InitDateTime)
        .Json("allow_start", &StoreProductData::Allow_Start)
        .Json("allow_end", &StoreProductData::Allow_End)
        .Json("isBlock", &StoreProductData::IsBlock);
}

void GachaDailyLimitInfo::StartCountdowns(DateTime serverNow)
{
    // With 90 seconds left at 12:00:00, the date becomes 12:01:30. The seconds stay as they were
    // sent, so a second call with a later time would move both dates on.
    SoulNextReaminTime = serverNow.AddSeconds(SoulNextReaminSecond);
    RuneNextReaminTime = serverNow.AddSeconds(RuneNextReaminSecond);
}

void GachaDailyLimitInfo::TimeInfo::Describe(Members<TimeInfo>& m)
{
    m.Json("date", &GachaDailyLimitInfo::TimeInfo::UpdateTime)
        .Json("timezone_type", &GachaDailyLimitInfo::TimeInfo::TimezoneType)
        .Json("timezone", &GachaDailyLimitInfo::TimeInfo::StrTimeZone);
}

// The keys next_soul_gacha_time and next_rune_gacha_time carry seconds, not dates. The two date
// members have no key here, since StartCountdowns works them out.
void GachaDailyLimitInfo::Describe(Members<GachaDailyLimitInfo>& m)
{
    m.Json("free_soul_gacha_left_count", &GachaDailyLimitInfo::SoulLimitGachaCnt)
        .Json("free_soul_gacha_exec_time", &GachaDailyLimitInfo::SoulGachaExecTime)
        .Json("next_soul_gacha_time", &GachaDailyLimitInfo::SoulNextReaminSecond)
        .Json("free_rune_gacha_left_count", &GachaDailyLimitInfo::RuneLimitGachaCnt)
        .Json("free_rune_gacha_exec_time", &GachaDailyLimitInfo::RuneGachaExecTime)
        .Json("next_rune_gacha_time", &GachaDailyLimitInfo::RuneNextReaminSecond)
        .Json("temple_piece_left_count", &GachaDailyLimitInfo::TemplePieceRemainCnt)
        .Json("temple_job_left_count", &GachaDailyLimitInfo::TempleJobRemainCnt)
        .Json("temple_attr_left_count", &GachaDailyLimitInfo::TempleAttrRemainCnt);
}

void AdRewardInfo::Describe(Members<AdRewardInfo>& m)
{
    m.Json("ID", &AdRewardInfo::ID).Json("retryTime", &AdRewardInfo::retryTime).Json("count", &AdRewardInfo::count);
}
