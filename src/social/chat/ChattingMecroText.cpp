/*
 * Lists the ready-made phrases in the reader's language and sends the tapped one through the chat
 * window. The rows are filled in the order of MECRO_TEXT_LIST, so a row's index is also its index
 * in that table.
 */
#include "social/chat/ChattingMecroText.h"

#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "social/chat/ChattingPopup.h"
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
    for (const int id : StringConstants::MECRO_TEXT_LIST)
        phrases.push_back(StringTable::GetString(id));
    mScrollView->SetCellData(std::move(phrases));
}

void ChattingMecroText::OnClickCell(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(StringConstants::MECRO_TEXT_LIST)))
        return;
    // Sends the id and not the words: a phrase with id 512 goes out as "#StringTable512".
    // SetupMecroText sends at once, without a further tap.
    mChatting->SetupMecroText(Format("#StringTable{0}", StringConstants::MECRO_TEXT_LIST[index]));
    Close();
}
