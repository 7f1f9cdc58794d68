#pragma once

#include "core/data/enums/ItemEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// One mail. A title that begins with "$" is the name of a string.
struct MailData
{
    uint64_t ID = 0;
    uint64_t SenderID = 0;
    std::string Title;
    std::string Content;
    std::optional<DateTime> ExpireDate;
    std::optional<DateTime> ReceiveDate;
    bool RewardReceived = false;
    bool IsRead = false;
    bool IsDeleted = false;
    Enumerations::RewardType RewardType{};
    int RewardProtoID = 0;
    uint64_t RewardID = 0;
    int RewardCount = 0;
    int BonusID = 0;
    DateTime CreatedAt;
    std::string SenderName;

    static void Describe(Members<MailData>& m);
};
