#pragma once

#include "core/data/enums/StoreEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// The rewards for reaching a mileage score.
struct MileageProto
{
    struct MileageReward
    {
        uint64_t id = 0;
        int Value = 0;

        static void Describe(Members<MileageReward>& m);
    };

    uint64_t Id = 0;
    int Score = 0;
    std::vector<MileageReward> MileageRewardArr;
    int EventType = 0;

    static void Describe(Members<MileageProto>& m);
};

// A lobby banner.
struct RollingBannerProto
{
    int id = 0;
    Enumerations::RollingBannerType bannerType{};
    int makePopupType = 0;
    int packageIndex = 0;
    std::string url;
    std::string bundleName;
    std::string popupName;
    int visibleType = 0;
    int insertBanner = 0;
    std::string spriteName;

    static void Describe(Members<RollingBannerProto>& m);
};

// One possible reward for watching an advertisement.
struct AdsRewardProto
{
    uint64_t ID = 0;
    int RewardGroup = 0;
    std::string MainType;
    std::string SubType;
    uint64_t ItemID = 0;
    int count = 0;
    int Rate = 0;

    static void Describe(Members<AdsRewardProto>& m);
};

// How often a group of advertisement rewards can be earned.
struct AdsRewardGroupProto
{
    uint64_t ID = 0;
    int RewardGroup = 0;
    int RetrySeconds = 0;
    std::string LimitCount;
    std::string DisplayLock;

    static void Describe(Members<AdsRewardGroupProto>& m);
};

} // namespace ProtoData
