#pragma once

#include "ui/window/DialogBase.h"

class ChattingPopup;
class TextScrollView;

// The ready-made phrases of the chat window. A phrase goes out as its string id, so that every reader sees it in
// his own language.
class ChattingMecroText : public DialogBase
{
public:
    static void Describe(Members<ChattingMecroText>& m);

    void Open() { SetActiveCanvas(true); }
    void Close() { SetActiveCanvas(false); }
    void OnClickCell(int index);

protected:
    void OnCreate() override;

private:
    Ref<TextScrollView> mScrollView;
    Ref<ChattingPopup> mChatting;
};
