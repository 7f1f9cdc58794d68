#pragma once

#include "core/data/enums/SoulEnums.h"
#include "core/state/BaseSoulData.h"
#include "ui/window/ResultWindow.h"

class Label;
class TeamSoulSlot;

// What both new-soul popups share: the soul on its card, and two ways straight to it. Outside the lobby those first
// go back to the lobby.
class SoulCollectPopupBase : public PopupWindow<>
{
public:
    using PopupType = Enumerations::PopupSoulCollectType;

    static void Describe(Members<SoulCollectPopupBase>& m);

    virtual void Close();
    void OnBackButton() override { Close(); }
    // To the soul's attribution, or for a grade-1 soul to its page in the library.
    void CloseSoulAttribute();
    // To the soul's stats.
    void CloseSpecialGift();

    // Goes back to that scene, and opens the soul window on the soul there. It runs on an owner that outlives the
    // scene change, as the popup does not.
    static Routine CoChangeOpen(std::string sceneName, Shared<BaseSoulData> soul, bool attribution);

protected:
    void Keep(Shared<BaseSoulData> soul, PopupType type);
    void Show();
    virtual void FollowUp(bool attribution);
    static void OpenSoulWindow(const BaseSoulData& soul, bool attribution);

    PopupType mPopupType = PopupType::Null;
    Shared<BaseSoulData> mSoulData;
    bool bFirstGrade = false;
    Ref<TeamSoulSlot> mSoulSlot;
    Ref<Label> mTextTitle;
};

// Shows a soul that the player has just gained, and waits until it closes.
class PopupSoulCollectComplete : public SoulCollectPopupBase
{
public:
    static void Describe(Members<PopupSoulCollectComplete>& m);

    // The scene's popup, made on first use.
    static Ref<PopupSoulCollectComplete> Instance();
    // Done at once, showing nothing, while a tutorial runs.
    WindowResult<> Open(Shared<BaseSoulData> soul, PopupType type);

private:
    void OnCreate() override;

    Ref<Label> mTextAttributInfo;
    Ref<Label> mTextSpecialGiftInfo;
    Ref<Label> mTextAttributBtn;
    Ref<Label> mTextSpecialGiftBtn;
    Ref<Object> mObjFirstLine;
    Ref<Object> mObjSecondLine;

    static inline Ref<PopupSoulCollectComplete> sInstance;
};

// The plainer card of one soul of a multiple summon.
class PopupSoulCollect : public SoulCollectPopupBase
{
public:
    static void Describe(Members<PopupSoulCollect>& m);

    static Ref<PopupSoulCollect> Instance() { return sInstance; }
    WindowResult<> Open(Shared<BaseSoulData> soul, PopupType type);

private:
    void OnCreate() override;

    static inline Ref<PopupSoulCollect> sInstance;
};
