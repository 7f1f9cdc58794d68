/*
 * Declares the requests that list and claim mail, together with the answers they yield. A request
 * names its address in `kUri` and its answer type in `Response`, and those without fields have no
 * `Describe`. Claiming one mail and claiming all share one answer type, so a single `Apply` merges
 * both, while a selection mail has an answer of its own. The caller gets back from `Apply` what
 * there is to show; the player's data has changed by then.
 */
#pragma once

#include "core/state/MailData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct LoadMailResponse
{
    std::vector<Shared<MailData>> Mails;
    uint64_t LastReceivedMailID = 0;

    static void Describe(Members<LoadMailResponse>& m);
};

struct LoadMailRequest
{
    static constexpr ServerUri kUri{"/user/load_mail"};
    using Response = LoadMailResponse;
};

// The mails that have been claimed.
struct LogMailRequest
{
    static constexpr ServerUri kUri{"/user/mail_log"};
    using Response = LoadMailResponse;
};

// A total counts only when its gain is above 0.
struct ReceiveMailResponse
{
    // A new value also needs its text in `ENUM_WIRE_NAMES` below the struct.
    enum class ReceiveAllResult
    {
        OK,
        MaxMailCount,
        MaxInventoryCount,
        NotGetMail
    };

    struct ApplyResult
    {
        RewardList Items;
        SoulList List_NewSouls;
    };

    // The empty braces give the value zero, which is `OK`, so an answer that has not been read yet
    // already holds `OK`.
    ReceiveAllResult ReceiveResult{};
    std::vector<int> ShowRunes;
    ItemList ReceivedItems;
    ResponseUtility::QuestMap ModifiedQuests;
    std::vector<uint64_t> ReceivedMails;
    std::vector<CardData> ModifiedCardPieces;
    OrderedMap<uint64_t, Shared<BaseSoulData>> ReceivedSouls;
    // An empty total means that none was sent and the stored balance stays, which a plain 0 could
    // not express.
    std::optional<int> TotalGolds;
    int GetGolds = 0;
    int GetFriendPoint = 0;
    std::optional<int> PaidGem;
    int GetPaidGem = 0;
    std::optional<int> TotalBonusGem;
    int GetBonusGem = 0;
    int GetColosseumPoints = 0;
    int GetFriendRaidPoints = 0;
    int GetClanPoints = 0;
    // Has no gain beside it: its presence alone decides whether it is merged, and the amount shown
    // is worked out from the stored points.
    std::optional<IntervalPoint> BattlePoint;
    int GetArenaPoint = 0;
    int ArenaTicket = 0;
    DateTime ExpBoosterTime;
    DateTime ItemBoosterTime;
    DateTime CardBoosterTime;
    std::optional<int> Mileage;
    int GetMileage = 0;
    int GetAdReward = 0;

    ApplyResult Apply() const;
    static void Describe(Members<ReceiveMailResponse>& m);
};
ENUM_WIRE_NAMES(ReceiveMailResponse::ReceiveAllResult, AsText, (OK, "OK"), (MaxMailCount, "MaxMailCount"),
                (MaxInventoryCount, "MaxInventoryCount"), (NotGetMail, "NotGetMail"))

struct ReceiveMailRequest
{
    static constexpr ServerUri kUri{"/mail/recv"};
    using Response = ReceiveMailResponse;

    uint64_t MailID = 0;

    static void Describe(Members<ReceiveMailRequest>& m);
};

struct ReceiveAllMailRequest
{
    static constexpr ServerUri kUri{"/mail/all_recv"};
    using Response = ReceiveMailResponse;
};

struct SelectReceiveMailResponse
{
    struct MailResult
    {
        SoulList List_BaseSoul;
        ItemMap Items;
    };

    OrderedMap<int, int> ModifiedCardPieces;
    SoulMap ReceivedSouls;
    ResponseUtility::AchievementMap ModifiedAchievements;
    // Serves twice: the merge stores these items and also hands them back for display.
    ItemMap Items;

    MailResult Apply() const;
    static void Describe(Members<SelectReceiveMailResponse>& m);
};

// Claims a selection mail by picking one prototype.
struct SelectReceiveMailRequest
{
    static constexpr ServerUri kUri{"/mail/select_recv"};
    using Response = SelectReceiveMailResponse;

    uint64_t MailID = 0;
    int SelectID = 0;

    static void Describe(Members<SelectReceiveMailRequest>& m);
};
} // namespace NetworkMessages
