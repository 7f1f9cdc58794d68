#pragma once

#include "core/data/enums/CommonEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// The server's state of one store or package product.
struct StoreProductData
{
    int PurchaseLimitCount = 0;
    // When the limit resets.
    DateTime InitDateTime;
    DateTime Allow_Start;
    DateTime Allow_End;
    Enumerations::LockingType IsBlock{};

    static void Describe(Members<StoreProductData>& m);
};

// The free summons and temple entries that are left today.
struct GachaDailyLimitInfo
{
    struct TimeInfo
    {
        DateTime UpdateTime;
        int TimezoneType = 0;
        std::string StrTimeZone;

        static void Describe(Members<TimeInfo>& m);
    };

    int SoulLimitGachaCnt = 0;
    Shared<TimeInfo> SoulGachaExecTime;
    int SoulNextReaminSecond = 0;
    DateTime SoulNextReaminTime;
    int RuneLimitGachaCnt = 0;
    Shared<TimeInfo> RuneGachaExecTime;
    int RuneNextReaminSecond = 0;
    DateTime RuneNextReaminTime;
    int TemplePieceRemainCnt = 0;
    int TempleJobRemainCnt = 0;
    int TempleAttrRemainCnt = 0;

    // Turns the seconds that the server sent into the two dates.
    void StartCountdowns(DateTime serverNow);

    static void Describe(Members<GachaDailyLimitInfo>& m);
};

// The player's state of one group of advertisement rewards.
struct AdRewardInfo
{
    uint64_t ID = 0;
    // The earliest time of the next view.
    DateTime retryTime;
    int count = 0;

    static void Describe(Members<AdRewardInfo>& m);
};
