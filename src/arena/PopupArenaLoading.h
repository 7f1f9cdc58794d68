#pragma once

#include "core/state/ArenaRecords.h"
#include "ui/window/LoadingBase.h"

class Animator;
class Image;
class Label;
class SoulSlot;
struct ClanWarBattleInfo;
struct ColosseumBattleInfo;

// The versus screen that covers the change to a battle between players: both sides, their teams, their flags on the
// world map and the load. Each copy serves one scene change and destroys itself when it is hidden.
class PopupArenaLoading : public LoadingBase
{
public:
    // One side's row.
    struct UserInfo
    {
        Ref<Image> Image_NationFlag;
        Ref<Image> Image_GradeIcon;
        Ref<Label> Text_GradeLevel;
        Ref<Label> Text_GradeName;
        Ref<Label> Text_UserName;
        Ref<Label> Text_Win;
        Ref<Label> Text_Lose;
        // Shown in a clan war only.
        Ref<Label> Text_ClanName;
        Ref<Image> Image_ClanMark;

        static void Describe(Members<UserInfo>& m);
    };

    static void Describe(Members<PopupArenaLoading>& m);

    void SetOpponentInfo(int wins, int losses);
    // Shows the screen with both souls on the viewer's stage in place of the map; for trying the stage out.
    void ShowTestArena(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy);
    // Between two rounds of the colosseum: the round just played (0 before the first) and the score so far.
    void SetColosseumRound(int round, int wins, int losses);
    bool IsReady() const override { return mIsReady; }
    void ShowLoadingCanvas() override;
    void HideLoadingCavnas() override;

    // The versus animation's marked moments.
    void StartEvent();
    void EndEvent();
    void ColosseumResultEvent();

    // What the load shows, from `min` to `max` of the way, creeping on while the load reports nothing.
    static int Percent(float min, float max, float progress, float extra);

protected:
    void OnEnable() override;
    Routine CoWaitAsyncOperation(Shared<SceneLoad> operation, float min, float max) override;

private:
    void SetupRow(UserInfo& row, int grade, const std::string& name, int wins, int losses, SupportedCountry nation);
    Ref<Object> AnchorOf(SupportedCountry nation) const;
    void ShowClanWar(const ClanWarBattleInfo& info);
    void ShowClan(UserInfo& row, const std::string& name, int emblem);
    void ShowColosseumNations(const ColosseumBattleInfo& info, bool right);
    static void ShowTeam(const std::vector<Ref<SoulSlot>>& slots, const std::vector<Shared<BaseSoulData>>& souls);
    Routine CoWaitAnimation();
    Routine CoShowEnemyFlag();
    Routine CoMoveFlags();

    UserInfo mMyNationInfo;
    UserInfo mOpponentNationInfo;
    std::vector<Ref<SoulSlot>> mMySoulSlot;
    std::vector<Ref<SoulSlot>> mOpponentsSoulSlot;
    Ref<Label> mText_Percent;
    Ref<Object> mNationBoard;
    Ref<Object> Viewer;
    Ref<Object> ObjUserNationFlag;
    Ref<Image> SpriteUserNationFlag;
    Ref<Label> TextUserName;
    Ref<Label> TextUserLev;
    Ref<Object> ObjEnemyNationFlag;
    Ref<Image> SpriteEnemyNationFlag;
    Ref<Label> TextEnemyName;
    Ref<Label> TextEnemyLev;
    // A nation's anchor on the map is named by its code; the ones in the east stand under "RightContinent".
    Ref<Object> NationTrans;
    Ref<Object> mObjModelParent;
    Ref<Animator> ArenaShowAnimator;
    Ref<Image> ColosseumResultRount;
    Ref<Image> ColosseumResultWin;
    Ref<Image> ColosseumResultLose;

    Shared<ArenaBattleOpponentData> mArenaOpponentData;
    int mOpponentWincount = 0;
    int mOpponentLosecount = 0;
    int mColosseumCurrentRound = 0;
    int mColosseumWinCnt = 0;
    int mColosseumLoseCnt = 0;
    bool mIsReady = false;
    bool bEffectStart = false;
};
