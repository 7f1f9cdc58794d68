#pragma once

#include "core/data/enums/GuideEnums.h"
#include "ui/popups/PopupBase.h"

class PopupLanguage;
struct NetworkPrompt;

// Hands out the scene's general and reward popups, and opens a few fixed ones. It comes with <SceneOverlay/>.
class PopupManager : public Component
{
public:
    static void Describe(Members<PopupManager>& m);
    static Ref<PopupManager> Instance() { return sInstance; }

    PopupBase& Open(bool ani = true) { return mPopupCanvas->Open(ani); }
    PopupBase& OpenReward(bool ani = true) { return mRewardPopupCanvas->OpenReward(ani); }
    PopupBase& OepnPopup() { return Open(); }
    // Only a result of the general popup; it opens nothing.
    WindowResult<bool> OpenResult(bool ani = true) { return mPopupCanvas->AsyncResult(); }

    // Offers the way to the gem store.
    PopupBase& OpenLackGem();
    void OpenBuyTicket(int ticket, int limitPoint, int descIndex, int refillCost);
    // These two end when their popup has closed.
    RoutineHandle OpenLanguageSelectPopup() { return Start(CoOpenLanguageSelectPopup()); }
    RoutineHandle OpenMaxInventory();
    void OpenGameGuide(GAMEGUILD_TYPE guide);
    // Offers a battle-point ticket, or the way to the store.
    void OpenBattlePointTicket(bool isBattle);

    // The screens behind these live above this layer and register here.
    static inline Routine (*MaxInventoryOpener)() = nullptr;
    static inline void (*BattlePointTicketOpener)(bool isBattle) = nullptr;

private:
    void OnCreate() override;
    void ShowNetworkPrompt(Shared<NetworkPrompt> prompt);
    Routine CoOpenLanguageSelectPopup();

    static inline Ref<PopupManager> sInstance;

    Ref<PopupBase> mPopupCanvas;
    Ref<PopupBase> mRewardPopupCanvas;
    Ref<PopupLanguage> m_selectPopuplanguage;
};
