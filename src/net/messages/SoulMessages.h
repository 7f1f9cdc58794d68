#pragma once

#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct SoulUpgradeResponse
{
    bool Result = false;
    int Type = 0;
    OrderedMap<int, int> ModifiedCardPieces;
    int Grade_Step = 0;
    SoulMap ReceivedSouls;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<SoulUpgradeResponse>& m);
};

struct SoulUpgradeRequest
{
    static constexpr ServerUri kUri{"/character/grade_up"};
    using Response = SoulUpgradeResponse;

    int ProtoID = 0;

    static void Describe(Members<SoulUpgradeRequest>& m);
};

struct SkillEnchantResponse
{
    bool Result = false;
    int SkillID = 0;
    int UpgradeSkillID = 0;
    int UpgradeSkillLevel = 0;
    ItemList list_Items;
    std::optional<int> Gold;
    ResponseUtility::AchievementMap ModifiedAchievements;

    // The costs, and where the upgrade succeeded the soul's new skill, which the answer names and the popup places:
    // the soul and its active skill's slot, or none for its passive. Answers the soul's new record, or null where
    // nothing was raised.
    Shared<BaseSoulData> Apply(int soulId, std::optional<size_t> activeSlot) const;
    static void Describe(Members<SkillEnchantResponse>& m);
};

struct SkillEnchant
{
    int SoulProtoID = 0;
    int SkillID = 0;
    int UseItemID = 0;

    static void Describe(Members<SkillEnchant>& m);
};

struct SkillEnchantRequest : SkillEnchant
{
    static constexpr ServerUri kUri{"/character/skill_levelup"};
    using Response = SkillEnchantResponse;
};

struct PassiveSkillEnchantRequest : SkillEnchant
{
    static constexpr ServerUri kUri{"/character/passive_levelup"};
    using Response = SkillEnchantResponse;
};

struct SoulExpTokenResponse
{
    int UseCount = 0;
    SoulMap ReceivedSouls;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<SoulExpTokenResponse>& m);
};

struct SoulExpTokenRequest
{
    static constexpr ServerUri kUri{"/character/use_exp_token"};
    using Response = SoulExpTokenResponse;

    int SkinID = 0;
    uint64_t ItemID = 0;
    int Count = 0;

    static void Describe(Members<SoulExpTokenRequest>& m);
};

struct ChangeSoulAttributionResponse
{
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    SoulMap ReceivedSouls;

    void Apply() const;
    static void Describe(Members<ChangeSoulAttributionResponse>& m);
};

struct ChangeSoulAttributionRequest
{
    static constexpr ServerUri kUri{"/character/change_soul_property"};
    using Response = ChangeSoulAttributionResponse;

    int SoulID = 0;
    int Grade = 0;

    static void Describe(Members<ChangeSoulAttributionRequest>& m);
};

struct ResponseSoulPieceUpGradeInfo
{
    std::vector<SoulPieceUpgradeCost> listSoulPiece;

    void Apply() const { DataManager::SoulPieceUpgradeCosts = listSoulPiece; }
    static void Describe(Members<ResponseSoulPieceUpGradeInfo>& m);
};

struct RequestSoulPieceUpGradeInfo
{
    static constexpr ServerUri kUri{"/character/change_card_cost"};
    using Response = ResponseSoulPieceUpGradeInfo;
};

// The first list of pieces holds gains; the other two hold totals.
struct ResponseSoulPieceGradeUpResult
{
    struct GetProtoIds
    {
        int ProtoId = 0;
        int Count = 0;

        static void Describe(Members<GetProtoIds>& m);
    };

    int ChangeGrade = 0;
    int ChangeType = 0;
    int ChangeCount = 0;
    int SelectJob = 0;
    std::vector<GetProtoIds> GetProtoids;
    int ConsumeGold = 0;
    std::optional<int> GoldAmount;
    int ConSumGem = 0;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    std::vector<GetProtoIds> ConsumInfo;
    SoulMap ReceivedSouls;
    std::vector<GetProtoIds> NewCharaterPieceInfo;

    void Apply() const;
    static void Describe(Members<ResponseSoulPieceGradeUpResult>& m);
};

struct RequestSoulPieceUpGradeResult
{
    static constexpr ServerUri kUri{"/character/change_card_piece"};
    using Response = ResponseSoulPieceGradeUpResult;

    int mChangeGrade = 0;
    int mChangeType = 3;
    int mChangeCnt = 0;
    std::vector<int> mCardListIdx;
    std::vector<int> mCardlistCnt;
    int mSelectJob = 0;

    static void Describe(Members<RequestSoulPieceUpGradeResult>& m);
};

struct SetPartyResponse
{
};

// The type is "ARENA" for the arena's teams and "DEFAULT_PARTY" for all others.
struct SetPartyRequest
{
    static constexpr ServerUri kUri{"/character/new_set_party"};
    using Response = SetPartyResponse;

    std::string PartyType;
    OrderedMap<std::string, std::vector<int>> Parties;

    // Its answer carries nothing: once it has come, each team sent holds the souls sent, keeping the rest of what it
    // held, among the player's teams of the kind sent.
    void Apply(PartyMap& teams) const;
    static void Describe(Members<SetPartyRequest>& m);
};
} // namespace NetworkMessages
