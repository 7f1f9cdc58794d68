/*
 * Shows a soul the player has just obtained and leads on to the window where that soul can be
 * looked at. Both popups share a base: Open first keeps the soul and the popup type, then shows
 * the slot and returns the result that a caller can wait on. The two follow-up buttons meet in
 * FollowUp, which opens the soul's window directly in the main scene and otherwise closes the
 * popup, changes the scene and opens the window there. Each popup records itself in a static
 * instance when it is created.
 */
#include "souls/growth/PopupSoulCollect.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "souls/library/MainLibraryPanel.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/team/TeamSoulSlot.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(PopupSoulCollectComplete);
REGISTER_COMPONENT(PopupSoulCollect);

namespace
{
constexpr std::string_view kMainScene = "MainScene";
constexpr int kTextTitle = 3033;

struct Texts
{
    int AttributInfo;
    int SpecialGiftInfo;
    int AttributButton;
    int SpecialGiftButton;
};
constexpr Texts kFirstGradeTexts{3331, 3332, 10, 18};
constexpr Texts kOtherTexts{3329, 3330, 3226, 3326};

Routine CoShowNewSoul(Shared<BaseSoulData> soul)
{
    // Resumes once the popup's result is done. During a tutorial Open returns a finished result,
    // so this doesn't wait for a window that never appears.
    co_await PopupSoulCollectComplete::Instance()->Open(std::move(soul), Enumerations::PopupSoulCollectType::COMPLETE);
}
// The constant exists for its initialiser, which hands the function above to PopupManager, so that
// a new soul can be shown through that hook.
const bool kRegistered = PopupManager::NewSoulOpener.Fill(&CoShowNewSoul);

bool InMainScene()
{
    // Matches a part of the name, so a scene whose name merely contains this text counts as well.
    // CoChangeOpen compares the full name instead.
    return Scenes::Active().Name().find(kMainScene) != std::string::npos;
}

void SetTextId(const Ref<Label>& label, int id)
{
    if (label)
        label->SetTextId(id);
}
} // namespace

void SoulCollectPopupBase::Describe(Members<SoulCollectPopupBase>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Optional(NAMED(mTextTitle)).Action(NAMED(Close));
    m.Action(NAMED(CloseSoulAttribute)).Action(NAMED(CloseSpecialGift));
}

// Runs before anything else in each Open: Show reads the soul and type kept here, and the choice
// of texts reads bFirstGrade. The soul must not be null.
void SoulCollectPopupBase::Keep(Shared<BaseSoulData> soul, PopupType type)
{
    mPopupType = type;
    mSoulData = std::move(soul);
    bFirstGrade = mSoulData->Grade == 1;
    SetTextId(mTextTitle, kTextTitle);
}

void SoulCollectPopupBase::Show()
{
    OpenWindow();
    mSoulSlot->SetPopupType(mPopupType);
    mSoulSlot->Setup(mSoulData, Enumerations::StageType::NONE);
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);
}

void SoulCollectPopupBase::Close()
{
    // With no result there is nothing to close, so a repeated or early call leaves the slot's
    // image alone.
    if (!mResult)
        return;
    mSoulSlot->UnloadImage();
    CloseWindow();
}

void SoulCollectPopupBase::CloseSoulAttribute()
{
    FollowUp(true);
}

void SoulCollectPopupBase::CloseSpecialGift()
{
    FollowUp(false);
}

void SoulCollectPopupBase::FollowUp(bool attribution)
{
    if (!mSoulData)
        return;
    if (!InMainScene())
    {
        // The soul is copied out before Close, and the routine is started on the game instance
        // rather than on this popup, so the scene change doesn't hang on a window that has just
        // closed. The routine takes its arguments by value and keeps them alive across its waits.
        const Shared<BaseSoulData> soul = mSoulData;
        Close();
        GameInstance::Get()->Start(CoChangeOpen(std::string(kMainScene), soul, attribution));
        return;
    }
    // A first-grade soul has no attributions yet, so this button leads to its library entry
    // instead.
    if (bFirstGrade && attribution)
    {
        SoulOpeners::LibraryPanel()->Open(mSoulData->Proto());
        return;
    }
    OpenSoulWindow(*mSoulData, attribution);
}

void SoulCollectPopupBase::OpenSoulWindow(const BaseSoulData& soul, bool attribution)
{
    const Ref<MainSoulPanel> window = SoulOpeners::SoulPanel();
    // Looks the soul up again by ProtoID, because the one passed in may not be the record that the
    // player's state holds.
    const Shared<BaseSoulData> owned = ValueOr(DataManager::UserData()->AvailableSouls, soul.ProtoID);
    // A soul that the player's state does not hold yet has no pages: the window shows the first that it does hold.
    if (!owned || !owned->HasSoul())
    {
        window->Open();
        return;
    }
    // Grade 1 has no open attribution slot, so the attribution flag is ignored and the stat tab is
    // shown.
    if (owned->Grade <= 1)
    {
        window->OpenWithStatTab(owned);
        return;
    }
    // The order matters: the window opens, the soul is selected, the stats tab is brought up, and
    // only then is the attribution popup opened from that tab.
    window->Open();
    window->OnCellClickedTutoChar(owned->ProtoID);
    window->RefreshTabs(static_cast<int>(MainSoulPanel::TabType::Stats));
    if (attribution)
        if (const auto stats = window->GetSoulTab(MainSoulPanel::TabType::Stats)->Owner().Get<SoulTabStat>())
            stats->OnClickSoulAttribution();
}

Routine SoulCollectPopupBase::CoChangeOpen(std::string sceneName, Shared<BaseSoulData> soul, bool attribution)
{
    // The lobby then opens the stage after the one that was just played; a battle of another kind, or the last
    // stage, leaves the next one as it is.
    if (const auto battle = std::dynamic_pointer_cast<StageBattleInfo>(GameInstance::NextBattleInfo()))
    {
        const auto stage = battle->Proto();
        // If stage 5 was played and its next is 6, both the save and the battle info move to 6.
        // Without a next stage both ids stay, but the chapter map flag is still cleared.
        if (const auto next = stage ? stage->NextStage() : nullptr)
        {
            GameInstance::GameSave().NextStageID = next->ID;
            battle->StageProtoID = next->ID;
        }
        battle->IsChapterMap = false;
    }
    if (Scenes::Active().Name() != sceneName)
    {
        GameInstance::Get()->ChangeSceneAsync(sceneName);
        // Waits for the transition to end as well as for the name, since the new scene may already
        // be active while the transition is still running.
        co_await Until(
            [sceneName] { return Scenes::Active().Name() == sceneName && !GameInstance::IsInSceneTransition(); });
    }
    OpenSoulWindow(*soul, attribution);
}

void PopupSoulCollectComplete::Describe(Members<PopupSoulCollectComplete>& m)
{
    m.Base<SoulCollectPopupBase>().Optional(NAMED(mTextAttributInfo)).Optional(NAMED(mTextSpecialGiftInfo));
    m.Optional(NAMED(mTextAttributBtn)).Optional(NAMED(mTextSpecialGiftBtn)).Optional(NAMED(mObjFirstLine));
    m.Optional(NAMED(mObjSecondLine));
}

void PopupSoulCollectComplete::OnCreate()
{
    SoulCollectPopupBase::OnCreate();
    sInstance = this;
}

Ref<PopupSoulCollectComplete> PopupSoulCollectComplete::Instance()
{
    // Creates the popup on first use under the PopupManager's owner. The new object isn't returned
    // directly: OnCreate stores it in sInstance, so it must have run by the time Instantiate
    // returns. Without a PopupManager the result is empty.
    if (!sInstance && PopupManager::Instance())
        Template::Require("PopupSoulCollectComplete")
            ->Instantiate<PopupSoulCollectComplete>(&PopupManager::Instance()->Owner());
    return sInstance;
}

WindowResult<> PopupSoulCollectComplete::Open(Shared<BaseSoulData> soul, PopupType type)
{
    Keep(std::move(soul), type);
    const Texts& texts = bFirstGrade ? kFirstGradeTexts : kOtherTexts;
    SetTextId(mTextAttributInfo, texts.AttributInfo);
    SetTextId(mTextSpecialGiftInfo, texts.SpecialGiftInfo);
    SetTextId(mTextAttributBtn, texts.AttributButton);
    SetTextId(mTextSpecialGiftBtn, texts.SpecialGiftButton);
    OptionalParts::Show(mObjFirstLine, bFirstGrade);
    OptionalParts::Show(mObjSecondLine, !bFirstGrade);

    // During a tutorial the popup stays hidden, yet the caller gets a result that is already done;
    // an unfinished one would leave it waiting for good.
    if (Lessons::Instance()->IsTutorialRunning())
    {
        WindowResult<> done = WindowResult<>::Create();
        done.Done();
        return done;
    }
    Show();
    return mResult;
}

void PopupSoulCollect::Describe(Members<PopupSoulCollect>& m)
{
    m.Base<SoulCollectPopupBase>();
}

void PopupSoulCollect::OnCreate()
{
    SoulCollectPopupBase::OnCreate();
    sInstance = this;
}

// Unlike the other popup, this one shows during a tutorial too.
WindowResult<> PopupSoulCollect::Open(Shared<BaseSoulData> soul, PopupType type)
{
    Keep(std::move(soul), type);
    Show();
    return mResult;
}
