#pragma once

#include "battle/model/BattleGroup.h"
#include "ui/window/WindowBase.h"

class BattleFormationBase;
class BattleFriendSoulSlot;
class BattleSoulSlot;
class BattleTopInfoBase;
class DragDropHandler;
class Label;
class Layout;
class PopupBattleOption;
class SpecialSkillCutScene;
class Toggle;
class TweenPlayer;
struct FriendSoulData;

namespace ProtoData
{
struct StageProto;
}

// The battle's screen: the banners, the souls' slots, the mode's top bar, the toggles and the pause. It also runs what
// follows a battle, up to the result popup.
class BattleRootPanel : public RootPanelBase, public IBattleGroupReceiver
{
public:
    using StageType = Enumerations::StageType;
    using StageRow = Shared<ProtoData::StageProto>;
    using SoulFighters = std::vector<Ref<SoulController>>;
    // Empty in a mode without waves.
    using Formations = std::vector<Ref<BattleFormationBase>>;

    // What is reported, once, of a player's first stage.
    enum class FirstStageEvent
    {
        Auto,
        Speed,
        Cleared
    };

    static void Describe(Members<BattleRootPanel>& m);

    // The friend's soul and the stage may be null.
    virtual void Setup(SoulFighters souls, Shared<BattleGroup> group, Shared<FriendSoulData> friendSoul, StageType type,
                       StageRow stage, const Formations& formations);
    // For character defence, which has no slots.
    virtual void Setup(Shared<BattleGroup> group, StageType type, StageRow stage, const Formations& formations);
    // For watching a recording.
    void SetupNetwork(Shared<BattleGroup> group);
    void ForceReady() { mSetup = true; }
    bool IsReady() const override { return mSetup; }
    // After the opening scene of a story stage.
    void ShowAfterStory();

    RoutineHandle ShowBattleStart();
    RoutineHandle ShowWaveStart(int wave);
    RoutineHandle ShowBattleEnd(bool isWin);
    void SetActiveTopUI(bool active);

    const std::vector<Ref<BattleSoulSlot>>& BattleSoulSlots() const { return mBattleSoulSlots; }
    // The slot that shows that soul, or null.
    Ref<BattleSoulSlot> GetSpecialSkillPoint(int soulProtoId) const;
    void SetSkillCutScene(bool visible, int specialSkillId, int soulId);
    // While on, only that soul's slot shows, with its special-skill banner.
    void SetSkillButtonAction(bool on, int soulProtoId);
    void OnFriendSoulSpawned(SoulController& fighter);

    void OnBattleEnded(bool isWin);
    void OnRaidBattleEnded(float bossHp, float battleTime, Shared<BattleGroup> group, int hitCount, float largestHit);

    // What the modes' entries build their music and endings from.
    static void ReturnToLobby();
    const Shared<BattleGroup>& CurrentBattle() const { return mCurrentBattleGroup; }
    Ref<Object> EndBanner(bool isWin) const { return isWin ? mStageEndWin : mStageEndLose; }
    Routine CoPlayAnimation(Ref<Object> banner, bool keepVisible);
    Routine CoStageBattleEnded(bool isWin, Ref<Object> banner, float clearTime);
    Routine CoDailyDungeonBattleEnded(bool isWin, Ref<Object> banner);
    void EndColosseumRound(bool isWin);

    // Pauses the battle and offers to stop it.
    void OnBackButton() override;
    void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) override {}
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) override {}
    void OnBattleStart(int wave) override;
    void OnBattleEnd(int wave) override;

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

    // Makes the mode's top bar and starts its music, as the mode's entry says.
    virtual void SetupStageSpecific(StageType type, const StageRow& stage, const Shared<BattleGroup>& group,
                                    const Formations& formations);
    void LoadTopInfo(std::string_view templateName, const Shared<BattleGroup>& group);
    // Takes the stored speed.
    void SetupSpeed();

    Ref<Object> mStageStart;
    Ref<Object> mWaveStart;
    Ref<Label> mWaveCountText;
    Ref<Object> mStageEndWin;
    Ref<Object> mStageEndLose;
    std::vector<Ref<BattleSoulSlot>> mBattleSoulSlots;
    Ref<BattleFriendSoulSlot> mBattleFriendSoulSlot;
    Ref<Object> mChatIconObject;
    Ref<Object> mChatMessageAreaObject;
    Ref<Object> mTopInfoParent;
    Ref<Toggle> mAutoSkillToggle;
    Ref<Toggle> mFastModeToggle;
    Ref<Label> mFastModeText;
    Ref<Object> mPauseButton;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Object> mObj_AutoBattle;
    Ref<Object> mObj_FastMode;
    Ref<DragDropHandler> mCommandReceiver;
    Ref<Object> mObj_FastModeEffect;
    Ref<Object> mObj_AutoSkillEffect;
    Ref<PopupBattleOption> mPopupBattleOption;
    Ref<Object> mObjstarBgParent;
    Ref<Object> mArenaLoading;
    Ref<Object> BottomLeft;
    Ref<Object> BottomCenter;
    Ref<Object> TopRight;
    Ref<TweenPlayer> mObjSkillCutScene;
    Ref<SpecialSkillCutScene> mSpecialSkillCutScene;
    Ref<Layout> mSoulSlotLayout;

    bool mSetup = false;
    bool mHasStoryEnded = false;
    Ref<BattleTopInfoBase> mCurrentBattleTopInfo;
    Shared<BattleGroup> mCurrentBattleGroup;
    SoulFighters mSoulControllers;
    std::vector<Ref<BattleSoulSlot>> mList_OpponentsSlot;

private:
    Routine CoShowWhenReady();
    void SetupAutoModes();
    void SetupRepeatBattle(const StageRow& stage);
    void SetupOpponents(StageType type);
    bool AreAllSoulsOnAuto() const;
    void TutorialBattleMode(FirstStageEvent event);

    void OnToggleFastMode(bool on);
    void OnToggleAutoSkill(bool on);
    void OnToggleSemiAutoSKill(int slotIndex);
    void OnClickOpenChatting();
    Routine CoShowQuitBattle();

    Routine CoBattleEnded(bool isWin);
    void ShowStars(const ProtoData::StageProto& stage, const std::vector<int>& stars);

    Vec3 vCutSceneCashPos{0};
    // False while the first use of that toggle is still to be reported.
    bool TutorialAutoBattle = true;
    bool TutorialFastMode = true;
};
