#pragma once

#include "core/data/enums/GuideEnums.h"
#include "engine/runtime/OpenerSlot.h"
#include "ui/popups/PopupBase.h"

#include <memory>

struct BaseSoulData;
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

    // The screens behind these live above this layer and fill these slots.
    static inline OpenerSlot<Routine()> MaxInventoryOpener{"the inventory-full popup"};
    static inline OpenerSlot<void(bool isBattle)> BattlePointTicketOpener{"the battle-point ticket popup"};
    static inline OpenerSlot<void(GAMEGUILD_TYPE guide)> GameGuideOpener{"the in-game guide"};
    // A soul that the player has just gained, shown until the popup closes; done at once while a lesson runs.
    static inline OpenerSlot<Routine(Shared<BaseSoulData> soul)> NewSoulOpener{"the new-soul popup"};

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ShowNetworkPrompt(Shared<NetworkPrompt> prompt);
    Routine CoOpenLanguageSelectPopup();

    static inline Ref<PopupManager> sInstance;

    Ref<PopupBase> mPopupCanvas;
    Ref<PopupBase> mRewardPopupCanvas;
    Ref<PopupLanguage> m_selectPopuplanguage;
    // The network's question that the general popup shows, while it shows it.
    std::weak_ptr<NetworkPrompt> mNetworkPrompt;
};
