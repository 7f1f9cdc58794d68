/*
 * Turns one chat packet into a row of the recycled list. UpdateContent chooses labels and colour
 * from the packet's channel and name, then appends the age when the message comes from the
 * history. Because a cell is reused for other messages, OnCreate keeps the prefix label's own
 * colour and each update starts by restoring it.
 */
#include "social/chat/ChattingListCell.h"

#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/ui/Label.h"
#include "social/chat/ChattingExtensions.h"

REGISTER_COMPONENT(ChattingListCell);
REGISTER_COMPONENT(ChattingScrollView);

namespace
{
constexpr Color kFetchedColor = Color::FromBytes(0xBD, 0xBD, 0xBD);
constexpr int kDaysShownAsAge = 30;

void SetActive(const std::vector<Ref<Object>>& objects, bool active)
{
    for (const Ref<Object>& object : objects)
        object->SetActive(active);
}
} // namespace

void ChattingListCell::Describe(Members<ChattingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mMessageText)).Field(NAMED(mAnnounceText)).Optional(NAMED(mGradeObjs));
}

void ChattingListCell::OnCreate()
{
    RecyclingCell::OnCreate();
    AnounceTextColor = mAnnounceText->GetColor();
}

// The largest unit that reaches one wins and the rest is dropped: 26 hours gives 1 with the days
// text, 90 minutes gives 1 with the hours text. Past 30 days the local date stands instead. A
// timestamp ahead of `now` makes the age negative, fails each test and ends as "just now".
std::string ChattingListCell::AgeSuffix(int64_t timestampMs, DateTime now)
{
    const DateTime sent = DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(static_cast<double>(timestampMs));
    const TimeSpan age = now - sent;
    if (age.TotalDays() > kDaysShownAsAge)
    {
        const DateTime local = sent.ToLocal();
        return " (" + DeviceLocale::ShortDate(local.Year(), local.Month(), local.Day()) + ")";
    }
    const auto ago = [](int count, int unitId) {
        return " (" + std::to_string(count) + StringTable::GetString(unitId) + ")";
    };
    if (age.Days() >= 1)
        return ago(age.Days(), StringConstants::TIME_DAYS_AGO);
    if (age.Hours() >= 1)
        return ago(age.Hours(), StringConstants::TIME_HOURS_AGO);
    if (age.Minutes() >= 1)
        return ago(age.Minutes(), StringConstants::TIME_MINUTES_AGO);
    return " (" + StringTable::GetString(StringConstants::CHAT_MESSAGE_TIME_JUST_NOW) + ")";
}

void ChattingListCell::UpdateContent(const Shared<ChattingHandler::ChatPacket>& shared)
{
    using Channel = ChattingHandler::ChannelType;
    ChattingHandler::ChatPacket& packet = *shared;
    mAnnounceText->SetColor(AnounceTextColor);

    // Relies on the order of ChannelType: LocalSystem, Notice and System are 0 to 2, and the
    // players' channels come after them.
    const bool isSystem = packet.Channel <= Channel::System;
    const bool hasName = !packet.Name.empty();
    std::string prefix;
    Color color = Color::White();
    if (isSystem)
    {
        SetActive(mGradeObjs, false);
        mAnnounceText->SetText(ChattingExtensions::GetSenderPrefix(packet));
        mAnnounceText->Owner().SetActive(true);
        color = ChattingExtensions::GetBaseTextColor(packet);
    }
    else if (hasName)
    {
        mAnnounceText->Owner().SetActive(false);
        prefix = ChattingExtensions::GetSenderPrefix(packet);
        color = ChattingExtensions::GetBaseTextColor(packet);
    }
    else
    {
        SetActive(mGradeObjs, false);
        mAnnounceText->Owner().SetActive(false);
    }

    std::string suffix;
    if (packet.IsFetchedData)
    {
        suffix = AgeSuffix(packet.TimestampMS, DateTime::UtcNow());
        // Replaces the colour chosen above, so history rows are grey whatever their channel.
        color = kFetchedColor;
    }
    // The packet is shared with the client's lists, so the resolved text stays there and the next
    // drawing starts from it.
    packet.Message = ChattingExtensions::ResolveMacroText(packet.Message);

    mMessageText->SetColor(color);
    // A named World message is not in this set: its prefix stays in the message label, in front of
    // the text.
    const bool prefixApart = hasName && (packet.Channel == Channel::Public || packet.Channel == Channel::Clan ||
                                         packet.Channel == Channel::Whisper);
    if (prefixApart)
    {
        mAnnounceText->SetText(prefix);
        mAnnounceText->SetColor(color);
        mAnnounceText->Owner().SetActive(true);
        mMessageText->SetText(packet.Message + suffix);
    }
    else
        mMessageText->SetText(prefix + packet.Message + suffix);
}
