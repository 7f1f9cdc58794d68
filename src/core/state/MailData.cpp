/*
 * Ties the JSON names of a mail to the members of `MailData`.
 */
#include "core/state/MailData.h"

#include "core/data/json/JsonConverters.h"

void MailData::Describe(Members<MailData>& m)
{
    // The three flags go through a converter from integers because the members are `bool`.
    // `isRecv` tells whether the reward was taken and `recvDate` fills the separate optional date,
    // so neither is worked out from the other here.
    m.Json("id", &MailData::ID)
        .Json("sender", &MailData::SenderID)
        .Json("title", &MailData::Title)
        .Json("content", &MailData::Content)
        .Json("expireDate", &MailData::ExpireDate)
        .Json("recvDate", &MailData::ReceiveDate)
        .Json("isRecv", &MailData::RewardReceived, JsonConverters::IntToBooleanConverter())
        .Json("isRead", &MailData::IsRead, JsonConverters::IntToBooleanConverter())
        .Json("isDeleted", &MailData::IsDeleted, JsonConverters::IntToBooleanConverter())
        .Json("rewardType", &MailData::RewardType)
        .Json("rewardProtoId", &MailData::RewardProtoID)
        .Json("rewardId", &MailData::RewardID)
        .Json("rewardCount", &MailData::RewardCount)
        .Json("bonusId", &MailData::BonusID)
        .Json("createdAt", &MailData::CreatedAt)
        .Json("senderName", &MailData::SenderName);
}
