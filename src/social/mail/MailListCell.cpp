/*
 * Fills one row of the mail list and keeps its expiry countdown running. UpdateContent() gets the
 * title and text from TitleAndText(), which turns server keys into localized strings, then
 * switches between the receive button with its countdown and the received time, and sets up the
 * reward slot. Because the list reuses cells, visibility is set both ways and the countdown
 * routine of an earlier mail is replaced.
 */
#include "social/mail/MailListCell.h"

#include "core/data/records/ItemProto.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "ui/format/TimeFormats.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::RewardType;

REGISTER_COMPONENT(MailListCell);
REGISTER_COMPONENT(MailScrollView);

namespace
{
constexpr int kTextSoulPieces = 526;

// A key of the predefined table, or the number of a string; throws for anything else.
int TitleId(const std::string& key)
{
    if (const auto id = ValueOr(StringConstants::POPUP_MAIL_PREDEFINED_MESSAGES, key))
        return id;
    // Drops the leading "$" that the caller has checked for: "$1234" gives 1234, while "$" alone
    // and "$12a" throw.
    const std::string_view digits = std::string_view(key).substr(1);
    if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return Strings::Parse<int>(digits);
    throw std::out_of_range("no mail title " + key);
}

std::string RaidFinishText(const MailData& mail)
{
    // The content must have four parts, a text key and the values for Number, PCT and UserName:
    // "KEY/3/75/Ann" fills them with 3, 75 and Ann.
    const std::vector<std::string> parts = Strings::Split(mail.Content, '/');
    if (parts.size() != 4)
    {
        Debug::LogError("Please check, mail contents from server is valid");
        return "ERR: " + mail.Content;
    }
    return StringTable::GetFormatString(StringConstants::POPUP_MAIL_PREDEFINED_MESSAGES.at(parts[0]),
                                        {{"Number", parts[1]}, {"PCT", parts[2]}, {"UserName", parts[3]}});
}
} // namespace

void MailListCell::Describe(Members<MailListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mMailTitle)).Field(NAMED(mMailContents)).Field(NAMED(mRewardSlot));
    m.Field(NAMED(mReceiveButton)).Field(NAMED(mReceiveTimeText)).Field(NAMED(mLogText));
}

std::pair<std::string, std::string> MailListCell::TitleAndText(const MailData& mail)
{
    if (!mail.Title.starts_with('$'))
        return {mail.Title, mail.Content};
    // An unknown key throws below; the mail then shows its raw title and content instead of
    // failing the cell.
    try
    {
        std::string title = StringTable::GetString(TitleId(mail.Title));
        // Titles with their own wording are tested before the reward type, since these mails would
        // otherwise get the reward's name as their text.
        if (mail.Title == "$CLAN_RAID_FINISH_TITLE" || mail.Title == "$FRIEND_RAID_FINISH_TITLE")
            return {std::move(title), RaidFinishText(mail)};
        if (mail.Title == "$FRIEND_POINT_MAIL_TITLE" || mail.Title == "$FRIEND_HELP_POINT_MAIL_TITLE")
            return {std::move(title),
                    StringTable::GetFormatString(StringConstants::POPUP_MAIL_PREDEFINED_MESSAGES.at(mail.Content),
                                                 {{"UserName", mail.SenderName}})};
        if (mail.RewardType == RewardType::CARD_PIECE)
            return {std::move(title),
                    StringTable::GetFormatString(
                        kTextSoulPieces,
                        {{"SOULNAME", StringTable::GetString(DataManager::Souls()[mail.RewardProtoID]->iName)}})};
        return {std::move(title), StringTable::GetString(DataManager::Items()[mail.RewardProtoID]->iName)};
    }
    catch (const std::exception&)
    {
        return {mail.Title, mail.Content};
    }
}

std::string MailListCell::ReceivedWhen(DateTime received, DateTime now)
{
    // Both tests are needed: the day number alone would match the same day of an earlier month,
    // and the 24 hours alone would match late yesterday, such as 23:00 seen at 01:00.
    if (now - received < TimeSpan::FromDays(1) && received.Day() == now.Day())
        return received.ToLocal().ToString("HH:mm:ss");
    const DateTime local = received.ToLocal();
    return DeviceLocale::ShortDate(local.Year(), local.Month(), local.Day());
}

void MailListCell::UpdateContent(const Shared<MailData>& item)
{
    const auto [title, text] = TitleAndText(*item);
    mMailTitle->SetText(title);
    mMailContents->SetText(text);

    mReceiveButton->SetActive(!item->RewardReceived);
    mLogText->Owner().SetActive(item->RewardReceived);
    // A log entry without its date shows none.
    if (item->RewardReceived)
        mLogText->SetText(item->ReceiveDate ? ReceivedWhen(*item->ReceiveDate, DateTime::UtcNow()) : std::string());

    const bool counting = !item->RewardReceived && item->ExpireDate;
    mReceiveTimeText->Owner().SetActive(counting);
    if (counting)
    {
        mExpireDate = *item->ExpireDate;
        UpdateRemainTime();
        // Without the stop, a reused cell would gather one refresh loop for each expiring mail it
        // had shown.
        if (mRemainTimeRoutine)
            mRemainTimeRoutine.Stop();
        mRemainTimeRoutine = Start(CoRefreshRemainTime());
    }

    // For a card piece the ID names a soul, otherwise an item, so the slot needs the matching
    // setup.
    if (item->RewardType == RewardType::CARD_PIECE)
        mRewardSlot->SetupCardPiece(item->RewardProtoID, item->RewardCount);
    else
        mRewardSlot->SetupProtoItem(item->RewardProtoID, item->RewardCount);
}

void MailListCell::UpdateRemainTime()
{
    mReceiveTimeText->SetText(InterfaceUtility::GetRemainTimeString(mExpireDate, true, false, true));
}

Routine MailListCell::CoRefreshRemainTime()
{
    // UpdateContent() has just written the text, so the loop can start a frame later. It has no
    // end of its own and relies on the handle being stopped.
    co_await NextFrame();
    while (true)
    {
        UpdateRemainTime();
        co_await RealSeconds(1);
    }
}
