/*
 * Shows one line of advice and reports the player's answer twice: through the window result and
 * through an optional callback. Open resets the popup's look and stores the callback, ShowArrow
 * may then point at something, and each way of closing ends in Close, which settles both.
 * GotoPanel stands apart and only chooses a screen for a kind of guide.
 */
#include "tutorial/PopupTutorial.h"

#include "core/assets/BundleNames.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "shell/ShellOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "ui/images/ImageLoading.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(PopupTutorial);

using Enumerations::MainPanelType;
using Enumerations::TutorialType;

void PopupTutorial::Describe(Members<PopupTutorial>& m)
{
    m.Base<WindowBase>()
        .Field(NAMED(mObj_Background))
        .Field(NAMED(mPopupRoot))
        .Field(NAMED(mImage_Arrow))
        .Field(NAMED(mGuideCharacter))
        .Field(NAMED(mText_Contents))
        .Action(NAMED(OnClickYes))
        .Action(NAMED(OnClickNo));
}

void PopupTutorial::OnCreate()
{
    ResultWindow::OnCreate();
    sInstance = this;
    mImage_Arrow->Owner().SetActive(false);
}

// Each opening hides the arrow again, so ShowArrow has to be called after this.
WindowResult<bool> PopupTutorial::Open(int textId, Callback action)
{
    WindowResult<bool> result = OpenWindow();
    mObj_Background->SetActive(true);
    mPopupRoot->Owner().SetActive(true);
    mImage_Arrow->Owner().SetActive(false);
    mPopupRoot->SetAnchoredPosition(Vec2(0));
    mText_Contents->SetTextId(textId);
    InterfaceExtensionMethods::LoadImageAsync(this, mGuideCharacter, BundleNames::Illust_Stand(), "GuideCharacter");
    mOnCompleteCallback = std::move(action);
    return result;
}

WindowResult<bool> PopupTutorial::OpenTutorial(TutorialType, Ref<UiRect>, Callback action)
{
    // Its caller waits for the answer, so an answer must come even when there is nothing to show.
    WindowResult<bool> result = WindowResult<bool>::Create();
    result.Done(false);
    // The callback runs before this returns, so the caller must be ready for its answer by then.
    if (action)
        action(false);
    return result;
}

void PopupTutorial::ShowArrow(UiRect& target)
{
    mImage_Arrow->SetAnchoredPosition(GetPosition(target));
    mImage_Arrow->Owner().SetActive(true);
}

Vec2 PopupTutorial::GetPosition(UiRect& target) const
{
    // The target and the arrow may hang under different parents, so the centre goes through screen
    // coordinates and then into the arrow parent's space. Without a parent the screen point is
    // used as it is.
    const Vec2 centre = target.LocalToScreen(target.LocalRect().Center());
    UiRect* parent = mImage_Arrow->ParentRect();
    return parent ? parent->ScreenToLocal(centre) : centre;
}

void PopupTutorial::OnClickYes()
{
    mObj_Background->SetActive(false);
    Close(true);
}

void PopupTutorial::Close(bool answer)
{
    CloseWindow(answer);
    // The callback is taken out of the field before it runs. It can therefore run only once per
    // opening, and if it opens this popup again, the new callback stays stored.
    if (const Callback action = std::exchange(mOnCompleteCallback, {}))
        action(answer);
}

void PopupTutorial::GotoPanel(TutorialType type)
{
    // The cases that ask the hub's panels for a particular page do nothing while there is no hub.
    // The others hand the choice to Navigation without that check.
    const bool hub = ShellOpeners::HasHub();
    switch (type)
    {
    case TutorialType::GetSameEquipmentItemType:
        if (hub)
            SoulOpeners::SoulPanel()->OpenWithOptionChangePopup();
        return;
    case TutorialType::GetFisrtExpToken:
        if (hub)
            SoulOpeners::SoulPanel()->OpenWithTab(0);
        return;
    case TutorialType::GetFirstMagicStone:
        if (hub)
            SoulOpeners::SoulPanel()->OpenWithEnchantPopup();
        return;
    case TutorialType::GetFirstClassToken:
    case TutorialType::GetFirstSkillBook:
        if (hub)
            SoulOpeners::SoulPanel()->OpenWithTab(1);
        return;
    case TutorialType::OpenInfinityTower: return Navigation::Goto(MainPanelType::TowerofDawn);
    case TutorialType::FirstFindRaidBoss: return Navigation::Goto(MainPanelType::FriendRaid);
    case TutorialType::OpenClan: return Navigation::Goto(MainPanelType::Clan);
    case TutorialType::GetFirstMagicPowder:
        if (hub)
            ItemOpeners::MakeItemPanel()->OpenTutorial();
        return;
    case TutorialType::None: return;
    }
}
