#pragma once

#include "core/state/MailData.h"
#include "ui/lists/RecyclingList.h"

class ItemSlot;
class Label;

// One mail of the mailbox: its title and text, its reward, the receive button while it waits, the time left until
// it expires, and once received the time it was received.
class MailListCell : public Recycling::CellOf<Shared<MailData>>
{
public:
    static void Describe(Members<MailListCell>& m);

    void UpdateContent(const Shared<MailData>& item) override;
    void UpdateRemainTime();

    // A title that begins with "$" names its string; the rest is shown as it came.
    static std::pair<std::string, std::string> TitleAndText(const MailData& mail);
    // The time of day when it was received today, by the device's clock, else the date in the
    // device's short form.
    static std::string ReceivedWhen(DateTime received, DateTime now);

private:
    Routine CoRefreshRemainTime();

    Ref<Label> mMailTitle;
    Ref<Label> mMailContents;
    Ref<ItemSlot> mRewardSlot;
    Ref<Object> mReceiveButton;
    Ref<Label> mReceiveTimeText;
    Ref<Label> mLogText;
    DateTime mExpireDate;
    RoutineHandle mRemainTimeRoutine;
};

class MailScrollView : public Recycling::RecyclingList<Shared<MailData>>
{
};
