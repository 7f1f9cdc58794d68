#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class ProgressBar;
class SoulSlot;
class TeamSoulSlotList;

// A tier's picture, level and name; each part may be left out.
class ArenaTierIcon : public Component
{
public:
    static void Describe(Members<ArenaTierIcon>& m);

    void Setup(Enumerations::ArenaTierGradeType tier, int level);
    void Setup(int grade);
    void SetupToNextTier(int grade) { Setup(grade + 1); }

private:
    Ref<Image> mImageTierIcon;
    Ref<Label> mTextTierLevel;
    Ref<Label> mTextTierName;
};

// The player's own standing in the arena window: tier, points to the next tier, ranks, results and the arena team.
class ArenaTabUserInfo : public DialogBase
{
public:
    static void Describe(Members<ArenaTabUserInfo>& m);

    void Open();
    void Close() { SetActiveCanvas(false); }
    void RefreshTeamInfo(int teamIndex);
    void OnClickTeamSetting();
    void OnOffWinRecord(bool isOn);

private:
    Routine CoTeamSetting();

    Ref<ArenaTierIcon> mMainTierIcon;
    Ref<Label> mText_CurrentRanking;
    Ref<Label> mText_CurrentWorldRanking;
    Ref<Label> mText_ArenaPoint;
    Ref<Label> mText_NextTierPoint;
    Ref<Label> mTextRecord;
    Ref<Label> mText_UserName;
    Ref<Label> mText_WinRecord;
    Ref<Label> mWinPoint;
    Ref<Label> mLosePoint;
    Ref<ProgressBar> mProgress_TierGuage;
    Ref<Image> mImage_NationalFlag;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    bool mBound = false;
};

// One player of a ranking.
class ArenaRankingListCell : public Recycling::CellOf<Shared<ArenaRankData>>
{
public:
    static void Describe(Members<ArenaRankingListCell>& m);

    void UpdateContent(const Shared<ArenaRankData>& item) override;
    const Shared<ArenaRankData>& RankData() const { return mData; }

private:
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_Grade;
    Ref<Label> mText_Point;
    Ref<Label> mText_Name;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
    Ref<Image> mImage_NationFlag;
    Ref<SoulSlot> soulSlot;
    Ref<Object> mShiny;
    Shared<ArenaRankData> mData;
};

// One nation of the nation ranking, which the player may pick as the target; the any-nation row picks none.
class ArenaWorldRankingListCell : public Recycling::CellOf<Shared<ArenaRankData>>
{
public:
    static void Describe(Members<ArenaWorldRankingListCell>& m);

    void UpdateContent(const Shared<ArenaRankData>& item) override;
    void UpdateContents();
    void UpdateRandomContents();
    void OnClickStartBattle();
    void OnclickBattleInfo();

private:
    SupportedCountry SelectedNation() const;

    std::vector<Ref<Object>> rankSprites;
    Ref<Label> rankText;
    Ref<Image> nationFlag;
    Ref<Label> nationName;
    Ref<Label> winCount;
    Ref<Label> loseCount;
    Ref<Button> battleStartBtn;
    Ref<Object> objSelectBackGround;
    Shared<ArenaRankData> _rankData;
};

// One opponent to choose, with the outcome once fought; a fought one can no longer be chosen.
class ArenaOpponentsListCell : public Recycling::CellOf<Shared<ArenaOpponentData>>
{
public:
    static void Describe(Members<ArenaOpponentsListCell>& m);

    void UpdateContent(const Shared<ArenaOpponentData>& item) override;
    void OnOffDisable(bool won);
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Image> mImage_NationIcon;
    Ref<Label> mText_UserName;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Point;
    Ref<Label> mText_WinCount;
    Ref<Label> mText_LoseCount;
    Ref<Image> mImage_GradeIcon;
    Ref<Object> mObj_Selected;
    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Button> mCurrentBtn;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
};

class ArenaOpponentsScrollView : public Recycling::RecyclingList<Shared<ArenaOpponentData>>
{
};

class ArenaRankingScrollView : public Recycling::RecyclingList<Shared<ArenaRankData>>
{
};

class ArenaWorldRankingScrollView : public Recycling::RecyclingList<Shared<ArenaRankData>>
{
};

// The points at which each tier and level begins.
class PopupArenaTierInfo : public PopupWindow<bool>
{
public:
    static constexpr int GRADE_MAX_COUNT = 3;

    static void Describe(Members<PopupArenaTierInfo>& m);

    WindowResult<bool> Open();
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }
    static std::string GetStringData(int value) { return Format("{0}P", value); }

private:
    void SetDatas();

    Ref<Label> mText_DiamondPoint;
    std::vector<Ref<Label>> mText_PlatinumPoints;
    std::vector<Ref<Label>> mText_GoldPoints;
    std::vector<Ref<Label>> mText_SilverPoints;
    std::vector<Ref<Label>> mText_BronzePoints;
    Ref<Label> mText_IronPoint;
};

namespace ArenaLists
{
// A friends' ranking: the ranked ones by world rank, each ranked so, then the unranked ones as they came.
std::vector<Shared<ArenaRankData>> FriendOrder(const std::vector<Shared<ArenaRankData>>& rows);
// "-" for no rank.
std::string RankText(int rank);
// A rank under its title, as the colosseum words it: "-" for no rank.
std::string TitledRankText(int titleId, int rank);
} // namespace ArenaLists
