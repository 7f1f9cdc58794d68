#include "social/chat/ChattingMecroText.h"

#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "social/chat/ChattingPopup.h"
#include "social/chat/ChattingTexts.h"
#include "ui/lists/TextScrollView.h"

REGISTER_COMPONENT(ChattingMecroText);

void ChattingMecroText::Describe(Members<ChattingMecroText>& m)
{
    m.Base<DialogBase>().Field(NAMED(mScrollView)).Field(NAMED(mChatting)).Action(NAMED(OnClickCell));
    m.Action(NAMED(Close));
}

void ChattingMecroText::OnCreate()
{
    DialogBase::OnCreate();
    std::vector<std::string> phrases;
    for (const int id : ChatTexts::MECRO_TEXT_LIST)
        phrases.push_back(StringTable::GetString(id));
    mScrollView->SetCellData(std::move(phrases));
}

void ChattingMecroText::OnClickCell(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(ChatTexts::MECRO_TEXT_LIST)))
        return;
    mChatting->SetupMecroText(Format("#StringTable{0}", ChatTexts::MECRO_TEXT_LIST[index]));
    Close();
}
