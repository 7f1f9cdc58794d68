#include "ui/popups/PopupManager.h"

#include "core/text/StringConstants.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Template.h"
#include "net/NetworkEvents.h"
#include "ui/popups/PopupLanguage.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(PopupManager);

namespace
{
}

void PopupManager::Describe(Members<PopupManager>& m)
{
    m.Field(NAMED(mPopupCanvas)).Field(NAMED(mRewardPopupCanvas));
}

void PopupManager::OnCreate()
{
    sInstance = this;
    NetworkEvents::Instance().PopupRequested.Subscribe(this, &PopupManager::ShowNetworkPrompt);
}

// A window that opens over the network's question, such as a result that waits for the very request that asks it, would
// hide it, and the game would wait for an answer that nobody can give. So the question stays on top until answered.
void PopupManager::OnUpdate()
{
    const Shared<NetworkPrompt> prompt = mNetworkPrompt.lock();
    const Ref<WindowManager> windows = WindowManager::Instance();
    // The pipeline holds the question, and the popup's callback too while the popup still shows it.
    if (!prompt || prompt->Result || prompt.use_count() <= 2 || !windows)
        return;
    windows->Raise(*mPopupCanvas);
}

// The pipeline asks again for a prompt that is let go unanswered. So it waits for a question that the player is
// looking at, and comes back after one that pushed it aside.
void PopupManager::ShowNetworkPrompt(Shared<NetworkPrompt> prompt)
{
    if (sInstance != this || WindowManager::Instance()->IsUpmostWindow(mPopupCanvas.Get()))
        return;
    PopupBase& popup = Open().SetTitle(prompt->TitleId).SetContents(prompt->Contents).SetYes(prompt->YesId);
    mNetworkPrompt = prompt;
    if (prompt->NoId)
        popup.SetNo(*prompt->NoId);
    popup.ReceiveBackButton(prompt->ClosesOnBackKey).OnComplete([prompt, &popup](bool yes) {
        if (popup.WasAnswered())
            prompt->Answer(yes);
    });
}

PopupBase& PopupManager::OpenLackGem()
{
    return Open()
        .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, StringConstants::LACK_GEM_GO_TO_STORE_DESC)
        .OnComplete([](bool yes) {
            if (yes)
                Navigation::Goto(Enumerations::MainPanelType::GemStore);
        });
}

void PopupManager::OpenBuyTicket(int ticket, int limitPoint, int descIndex, int refillCost)
{
    mPopupCanvas->OpenBuyTicket(ticket, limitPoint, descIndex, refillCost);
}

Routine PopupManager::CoOpenLanguageSelectPopup()
{
    if (!m_selectPopuplanguage)
        m_selectPopuplanguage = Template::Require("GameLanguageSelectPopup")->Instantiate<PopupLanguage>(Owner());
    co_await m_selectPopuplanguage->Open();
}

RoutineHandle PopupManager::OpenMaxInventory()
{
    // The items layer fills the slot as the program loads; a program without it has nothing to show.
    if (!MaxInventoryOpener.IsFilled())
    {
        Log::Error("No inventory-full popup is registered");
        return {};
    }
    return Start(MaxInventoryOpener());
}

void PopupManager::OpenBattlePointTicket(bool isBattle)
{
    if (BattlePointTicketOpener.IsFilled())
        BattlePointTicketOpener(isBattle);
    else
        Log::Error("No battle-point ticket popup is registered");
}

void PopupManager::OpenGameGuide(GAMEGUILD_TYPE guide)
{
    GameGuideOpener(guide);
}
