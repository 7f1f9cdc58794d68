#pragma once

#include "engine/scene/Object.h"

class Label;

// The battle screen's one-line chat ticker: the messages that arrived while no chat window showed them, one after
// another.
class ChatMessageArea : public Component
{
public:
    static void Describe(Members<ChatMessageArea>& m);

protected:
    void OnCreate() override;

private:
    Routine CoShowMessages();

    Ref<Object> mGameObj;
    Ref<Label> mText;
    float mDisplayTime = 2;
    float mDelayTime = 0.2f;
};
