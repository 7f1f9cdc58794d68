#pragma once

#include "core/data/enums/BattleEnums.h"
#include "ui/window/ResultWindow.h"

class Image;
struct BaseSoulData;

// After a lost battle: up to two things that the player could improve, each with a way to the screen that does it.
// The answer is true when the player took one of those ways.
class PopupDefeatedTip : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupDefeatedTip>& m);

    WindowResult<bool> Open();
    void Close();
    void OnBackButton() override { Close(); }
    void OnClickQuickLink(int index);
    const std::vector<Enumerations::DefeatedTip>& Tips() const { return mList_Tip; }

    // The checks, in the order in which their tips are offered.
    static std::vector<Enumerations::DefeatedTip> ApplyingTips(const std::vector<Shared<BaseSoulData>>& team);

    int MaxTipCount = 2;

private:
    void SetTip();
    void SetGuideSoul();

    Ref<Object> mTipItem;
    Ref<Image> mGuideCharacter;
    std::vector<Ref<Object>> mRows;
    std::vector<Enumerations::DefeatedTip> mList_Tip;
    bool mFollowedLink = false;
};
