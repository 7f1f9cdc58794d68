#pragma once

#include "social/chat/ChattingHandler.h"
#include "ui/lists/RecyclingList.h"

class Label;

// One line of the chat window: the sender's prefix on its own label, then the message.
class ChattingListCell : public Recycling::CellOf<Shared<ChattingHandler::ChatPacket>>
{
public:
    static void Describe(Members<ChattingListCell>& m);

    void UpdateContent(const Shared<ChattingHandler::ChatPacket>& packet) override;

    // " (5m ago)" and the like, for a message of the history.
    static std::string AgeSuffix(int64_t timestampMs, DateTime now);

protected:
    void OnCreate() override;

private:
    Ref<Label> mMessageText;
    Ref<Label> mAnnounceText;
    std::vector<Ref<Object>> mGradeObjs;
    Color AnounceTextColor;
};

class ChattingScrollView : public Recycling::RecyclingList<Shared<ChattingHandler::ChatPacket>>
{
};
