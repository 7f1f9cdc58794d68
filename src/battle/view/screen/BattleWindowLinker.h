/*
 * Gives battle code one place to fetch popups by type. A getter pairs a bundle with a template
 * name and passes both to Load, which asks LoadObject for the cached or newly loaded object and
 * then takes the component T from it. Callers reach the linker through Instance, which is filled
 * in when the component is created, so a call before that finds an empty reference.
 */
#pragma once

#include "core/assets/BundleNames.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

class BattleStoryPanel;
class ChattingPopup;
class PopupAccountLevelUp;
class PopupArenaResult;
class PopupColosseumResult;
class PopupBattleDetailInfo;
class PopupClanBattleResult;
class PopupColosseumResult;
class PopupDefeatedTip;
class PopupInfinityTowerResult;
class PopupNewChapterOpen;
class PopupRaidResult;
class PopupStageResult;

// Loads the battle scene's popups on first use, and keeps them until the scene ends. The getters are templates only so
// that a caller includes just the popup that it uses.
class BattleWindowLinker : public Component
{
public:
    static Ref<BattleWindowLinker> Instance() { return sInstance; }

    // T is only a forward declaration in this header. The default argument is resolved when a
    // caller instantiates the getter, and that caller must have included the popup's full
    // definition by then.
    template <class T = PopupArenaResult>
    Ref<T> ArenaResultPopup()
    {
        return Load<T>(BundleNames::ContentsArena, "PopupArenaResult");
    }
    template <class T = PopupColosseumResult>
    Ref<T> ColosseumResultPopup()
    {
        return Load<T>(BundleNames::ContentsArena, "PopupColosseumResult");
    }
    template <class T = PopupStageResult>
    Ref<T> StageResultPopup()
    {
        return Load<T>(BundleNames::ContentsStage, "PopupStageResult_renewal");
    }
    template <class T = PopupRaidResult>
    Ref<T> RaidResultPopup()
    {
        return Load<T>(BundleNames::ContentsLobby, "PopupRaidResult");
    }
    template <class T = PopupInfinityTowerResult>
    Ref<T> InfinityTowerResultPopup()
    {
        return Load<T>(BundleNames::ContentsLobby, "PopupInfinityTowerResult");
    }
    template <class T = PopupAccountLevelUp>
    Ref<T> AccountLevelupPopup()
    {
        return Load<T>(BundleNames::ContentsCommon, "PopupAccountLevelUp");
    }
    template <class T = PopupNewChapterOpen>
    Ref<T> NewChapterOpenPopup()
    {
        return Load<T>(BundleNames::ContentsStage, "PopupUnlockArea");
    }
    template <class T = PopupClanBattleResult>
    Ref<T> ClanBattleResultPopup()
    {
        return Load<T>(BundleNames::ContentsClan, "PopupClanwarResult");
    }
    // The leading :: is needed because the method has the same name as the class and would hide it
    // inside this scope.
    template <class T = ::ChattingPopup>
    Ref<T> ChattingPopup()
    {
        return Load<T>(BundleNames::ContentsLobby, "ChattingPopup");
    }
    template <class T = PopupBattleDetailInfo>
    Ref<T> BattleDetailInfo()
    {
        return Load<T>(BundleNames::ContentsColosseum, "PopupBattleDetailInfo");
    }
    template <class T = PopupDefeatedTip>
    Ref<T> DefeatedTip()
    {
        return Load<T>(BundleNames::ContentsStage, "PopupDefeatedTip");
    }
    template <class T = ::BattleStoryPanel>
    Ref<T> BattleStoryPanel()
    {
        return Load<T>(BundleNames::ContentsStage, "BattleStoryPanel");
    }
    template <class T = PopupColosseumResult>
    Ref<T> ColosseumResult()
    {
        return Load<T>(BundleNames::ContentsColosseum, "PopupColosseumResult");
    }

private:
    // A linker created later replaces the earlier one here, so Instance gives the latest.
    void OnCreate() override { sInstance = this; }

    // Throws when the bundle lacks the template.
    Object& LoadObject(std::string_view bundleName, const std::string& templateName);
    // Stays a template in the header, while the lookup that doesn't depend on T is compiled once
    // in the source file.
    template <class T>
    Ref<T> Load(std::string_view bundleName, const std::string& templateName)
    {
        return LoadObject(bundleName, templateName).Get<T>();
    }

    static inline Ref<BattleWindowLinker> sInstance;

    // By template name.
    OrderedMap<std::string, Ref<Object>> mPopups;
};
