#pragma once

#include "core/data/records/StoryProto.h"
#include "ui/window/ResultWindow.h"

class Label;
class RawImage;
class Toggle;

// Plays one conversation of the story, typing each line out beside its speaker.
class PopupStory : public PopupWindow<bool>
{
public:
    // The battle scenes hold one; elsewhere, as on the lobby's story lists, it is made the first time it is needed.
    static Ref<PopupStory> Instance();
    static void Describe(Members<PopupStory>& m);

    // The answer is true when the player skipped it.
    WindowResult<bool> Open(int group);
    void OnBackButton() override {}
    Routine IntroGreeting();

private:
    void OnCreate() override;
    void OnClickSkip();
    void OnClickFinished();
    void OnValueChangedAuto(bool on);

    Routine CoWaitForConversation(ProtoData::StoryProtoDataSet::Rows rows);
    void ShowSpeaker(const ProtoData::StoryProto& row);
    Routine CoWaitForText(int textId);

    static inline Ref<PopupStory> sInstance;

    Ref<RawImage> mRaw_BG;
    Ref<RawImage> mRaw_Left;
    Ref<RawImage> mRaw_Center;
    Ref<RawImage> mRaw_Right;
    Ref<Label> mText_Name;
    Ref<Label> mText_Contents;
    Ref<Object> mObjGreeting;
    Ref<Label> mTextGreeting;
    Ref<Toggle> mToggle_Auto;
    Ref<Object> mObj_Skip;
    // Tells that a touch goes on once a line is typed out.
    Ref<Object> mObj_Next;

    Shared<ProtoData::StoryProto> mCurrentProto;
    bool mIsAutoConversation = false;
    std::string mContents;
    // How many of its characters are shown.
    int mCurrentLength = 0;
    bool mIsClicked = false;
};
