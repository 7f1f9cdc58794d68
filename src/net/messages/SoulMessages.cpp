/*
 * Merges the results of soul upgrades, skill enchants, experience tokens, attribution changes and
 * piece upgrades into the player's data, and ties the message members to their JSON keys. Souls
 * are updated field by field, and a list that arrives empty leaves the owned one alone. Card
 * pieces need more care, because some counts are gains and others are the amounts left.
 * SetPartyRequest differs from the rest: it is a request that writes its own teams into a map
 * given by the caller.
 */
#include "net/messages/SoulMessages.h"

#include "core/containers/CollectionExtensions.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

void SetPartyRequest::Apply(PartyMap& teams) const
{
    // Teams whose keys are not in Parties stay as they are.
    for (const auto& [key, souls] : Parties)
    {
        // A new party takes the place of the old one, so code that still holds the old one sees no
        // change. The old party is copied first to keep its other fields, and a key without a
        // party starts from the defaults.
        auto team = MakeShared<PartyData>();
        if (const Shared<PartyData> old = ValueOr(teams, key))
            *team = *old;
        team->SoulIDs = souls;
        teams[key] = team;
    }
}

void SoulUpgradeResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    Merges::UpdateSouls(ReceivedSouls, [](BaseSoulData& owned, const BaseSoulData& sent) {
        owned.Grade = sent.Grade;
        owned.Grade_Step = sent.Grade_Step;
        // An empty list counts as not sent, so the owned runes stay and an answer cannot clear
        // them this way.
        if (!sent.Runes.empty())
            owned.Runes = sent.Runes;
        if (!sent.Attributions.empty())
            owned.Attributions = sent.Attributions;
    });
    GenericDictionaryExtensions::ApplyModifications(DataManager::UserData()->OwnedCardPieces, ModifiedCardPieces);
}

Shared<BaseSoulData> SkillEnchantResponse::Apply(int soulId, std::optional<size_t> activeSlot) const
{
    // Gold, items and achievements are merged before Result is checked, so what a failed enchant
    // cost is still taken over.
    Merges::Gold(Gold);
    Merges::StoreOrRemove(list_Items);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    auto& souls = DataManager::UserData()->AvailableSouls;
    const Shared<BaseSoulData> soul = ValueOr(souls, soulId);
    // Null tells the caller that no soul changed: the enchant failed, or the soul is not among the
    // available ones.
    if (!Result || !soul)
        return nullptr;
    const int upgraded = UpgradeSkillID;
    // The changed soul is both stored and returned, so the caller gets the record that the map now
    // holds. Without an active slot the upgrade goes to the passive skill.
    return souls[soulId] = Merges::Changed(soul, [&](BaseSoulData& changed) {
               if (!activeSlot)
                   changed.PassiveProtoID = upgraded;
               else
               {
                   // The list may be too short for the slot. With 2 skills and slot 3 it grows to
                   // 4: slot 2 gets the default value and slot 3 the upgraded skill.
                   if (changed.Skills.size() <= *activeSlot)
                       changed.Skills.resize(*activeSlot + 1);
                   changed.Skills[*activeSlot] = upgraded;
               }
           });
}

void SoulExpTokenResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    Merges::SoulExperience(ReceivedSouls);
}

void ChangeSoulAttributionResponse::Apply() const
{
    Merges::Gems(PaidGem, BonusGem);
    // Only these two lists are taken from the sent soul, each on its own, so one can change while
    // the other stays.
    Merges::UpdateSouls(ReceivedSouls, [](BaseSoulData& owned, const BaseSoulData& sent) {
        if (!sent.Attributions.empty())
            owned.Attributions = sent.Attributions;
        if (!sent.AttributionChangeCounts.empty())
            owned.AttributionChangeCounts = sent.AttributionChangeCounts;
    });
}

void ResponseSoulPieceGradeUpResult::Apply() const
{
    UserData& user = *DataManager::UserData();
    // These counts are gains and add up, while the two loops below write the amounts left, so the
    // gains must come first. With 10 held, 5 gained and 3 left the result is 3; in the other order
    // it would be 8.
    for (const GetProtoIds& gained : GetProtoids)
        user.OwnedCardPieces[gained.ProtoId] += gained.Count;
    for (const GetProtoIds& left : ConsumInfo)
    {
        // A piece that has no entry in the map by now does not get one here.
        if (user.OwnedCardPieces.contains(left.ProtoId))
            user.OwnedCardPieces[left.ProtoId] = left.Count;
    }
    for (const GetProtoIds& left : NewCharaterPieceInfo)
    {
        // This runs before the received souls are handed over below, so it tests against the souls
        // available before this answer.
        if (user.AvailableSouls.contains(left.ProtoId))
            user.OwnedCardPieces[left.ProtoId] = left.Count;
    }
    for (const auto& [id, soul] : ReceivedSouls)
        user.UpdateNewlyAddedSoul(soul);
    // GoldAmount and the two gem amounts are balances. ConsumeGold and ConSumGem tell the cost,
    // and taking them off as well would charge the player twice.
    Merges::Gold(GoldAmount);
    Merges::Gems(PaidGem, BonusGem);
}

void SoulUpgradeResponse::Describe(Members<SoulUpgradeResponse>& m)
{
    m.Json("result", &SoulUpgradeResponse::Result)
        .Json("type", &SoulUpgradeResponse::Type)
        .Json("cardPieces", &SoulUpgradeResponse::ModifiedCardPieces)
        .Json("grade_step", &SoulUpgradeResponse::Grade_Step)
        .Json("getCharacterInfo", &SoulUpgradeResponse::ReceivedSouls)
        .Json("achievements", &SoulUpgradeResponse::ModifiedAchievements);
}

void SoulUpgradeRequest::Describe(Members<SoulUpgradeRequest>& m)
{
    // The key "skinId" is filled from ProtoID here, but from SoulProtoID, SkinID and SoulID in the
    // enchant, token and attribution requests.
    m.Json("skinId", &SoulUpgradeRequest::ProtoID);
}

void SkillEnchantResponse::Describe(Members<SkillEnchantResponse>& m)
{
    m.Json("result", &SkillEnchantResponse::Result)
        .Json("skillId", &SkillEnchantResponse::SkillID)
        .Json("upgradeSkillId", &SkillEnchantResponse::UpgradeSkillID)
        .Json("upgradeSkillLevel", &SkillEnchantResponse::UpgradeSkillLevel)
        .Json("showItemInfos", &SkillEnchantResponse::list_Items)
        .Json("gold", &SkillEnchantResponse::Gold)
        .Json("achievements", &SkillEnchantResponse::ModifiedAchievements);
}

void SkillEnchant::Describe(Members<SkillEnchant>& m)
{
    m.Json("skinId", &SkillEnchant::SoulProtoID)
        .Json("skillId", &SkillEnchant::SkillID)
        .Json("useItemProtoId", &SkillEnchant::UseItemID);
}

void SoulExpTokenResponse::Describe(Members<SoulExpTokenResponse>& m)
{
    m.Json("useCount", &SoulExpTokenResponse::UseCount)
        .Json("characters", &SoulExpTokenResponse::ReceivedSouls)
        .Json("quests", &SoulExpTokenResponse::ModifiedQuests)
        .Json("achievements", &SoulExpTokenResponse::ModifiedAchievements);
}

void SoulExpTokenRequest::Describe(Members<SoulExpTokenRequest>& m)
{
    m.Json("skinId", &SoulExpTokenRequest::SkinID)
        .Json("itemId", &SoulExpTokenRequest::ItemID)
        .Json("count", &SoulExpTokenRequest::Count);
}

void ChangeSoulAttributionResponse::Describe(Members<ChangeSoulAttributionResponse>& m)
{
    m.Json("paidGem", &ChangeSoulAttributionResponse::PaidGem)
        .Json("bonusGem", &ChangeSoulAttributionResponse::BonusGem)
        .Json("getCharacterInfo", &ChangeSoulAttributionResponse::ReceivedSouls);
}

void ChangeSoulAttributionRequest::Describe(Members<ChangeSoulAttributionRequest>& m)
{
    m.Json("skinId", &ChangeSoulAttributionRequest::SoulID).Json("pos", &ChangeSoulAttributionRequest::Grade);
}

void ResponseSoulPieceUpGradeInfo::Describe(Members<ResponseSoulPieceUpGradeInfo>& m)
{
    m.Json("cost", &ResponseSoulPieceUpGradeInfo::listSoulPiece);
}

void ResponseSoulPieceGradeUpResult::GetProtoIds::Describe(Members<GetProtoIds>& m)
{
    // What "amount" means depends on the list it arrives in: a gain in GetProtoids, the count left
    // in ConsumInfo and NewCharaterPieceInfo.
    m.Json("protoId", &ResponseSoulPieceGradeUpResult::GetProtoIds::ProtoId)
        .Json("amount", &ResponseSoulPieceGradeUpResult::GetProtoIds::Count);
}

void ResponseSoulPieceGradeUpResult::Describe(Members<ResponseSoulPieceGradeUpResult>& m)
{
    m.Json("changeGrade", &ResponseSoulPieceGradeUpResult::ChangeGrade)
        .Json("changeType", &ResponseSoulPieceGradeUpResult::ChangeType)
        .Json("changeCount", &ResponseSoulPieceGradeUpResult::ChangeCount)
        .Json("selectJob", &ResponseSoulPieceGradeUpResult::SelectJob)
        .Json("getProtoIds", &ResponseSoulPieceGradeUpResult::GetProtoids)
        .Json("consumeGold", &ResponseSoulPieceGradeUpResult::ConsumeGold)
        .Json("goldAmount", &ResponseSoulPieceGradeUpResult::GoldAmount)
        .Json("consumeGem", &ResponseSoulPieceGradeUpResult::ConSumGem)
        .Json("paidGemAmount", &ResponseSoulPieceGradeUpResult::PaidGem)
        .Json("bonusGemAmount", &ResponseSoulPieceGradeUpResult::BonusGem)
        .Json("consumeInfo", &ResponseSoulPieceGradeUpResult::ConsumInfo)
        .Json("newCharacter", &ResponseSoulPieceGradeUpResult::ReceivedSouls)
        .Json("newCharacterPieceInfo", &ResponseSoulPieceGradeUpResult::NewCharaterPieceInfo);
}

void RequestSoulPieceUpGradeResult::Describe(Members<RequestSoulPieceUpGradeResult>& m)
{
    m.Json("changeGrade", &RequestSoulPieceUpGradeResult::mChangeGrade)
        .Json("changeType", &RequestSoulPieceUpGradeResult::mChangeType)
        .Json("changeCount", &RequestSoulPieceUpGradeResult::mChangeCnt)
        .Json("protoIds", &RequestSoulPieceUpGradeResult::mCardListIdx)
        .Json("protoIdsCount", &RequestSoulPieceUpGradeResult::mCardlistCnt)
        .Json("selectJob", &RequestSoulPieceUpGradeResult::mSelectJob);
}

void SetPartyRequest::Describe(Members<SetPartyRequest>& m)
{
    // PartyType is sent but not read by Apply, where the keys of Parties alone decide which teams
    // change.
    m.Json("partyType", &SetPartyRequest::PartyType).Json("party", &SetPartyRequest::Parties);
}
