#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class PopupArenaLoading;
class TabGroup;
class ArenaBattleRecordScrollView;

// The player's recent battles of the arena or the colosseum, and recorded battles to watch: from a row the player
// watches its replay, copies its key, or takes revenge on one who won; a key that another player shared plays too.
class PopupArenaBattleRecord : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupArenaBattleRecord>& m);

    WindowResult<bool> Open(bool isColosseum);
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }

    void OnTabClicked(int index);
    void OnClickCell(int index);
    void OnClickRetry();
    void OnShowReplayButton();
    void OnShareReplayToClipboard();
    void OnClickPlaySharedReplay();

    // Downloads and watches a replay; `calculateReverse` shows the player's own defence from their side.
    static Routine CoShowReplay(std::string key, bool calculateReverse,
                                Enumerations::MainPanelType returnTo = Enumerations::MainPanelType::Arena);

private:
    void CheckRevenge(bool isWin, bool canRevenge);
    void CheckReplay();
    void ShowRows(Ref<ArenaBattleRecordScrollView> list, std::vector<Shared<ArenaBattleRecordData>> rows);
    Ref<ArenaBattleRecordScrollView> CurrentList() const;

    Routine CoWaitForRecordDatas();
    Routine CoWaitForReplayDatas();
    Routine CoWaitForArenaStart(uint64_t battleId, uint64_t opponentId, SupportedCountry opponentNation);
    Routine CoShowSharedReplay();

    Ref<ArenaBattleRecordScrollView> mRecordScrollView;
    Ref<ArenaBattleRecordScrollView> mReplayScrollView;
    Ref<Button> mButton_Retry;
    Ref<Button> mButton_Replay;
    Ref<Button> mButton_Share;
    Ref<PopupArenaLoading> mArenaLoading;
    Ref<Label> mText_Empty;
    Ref<TabGroup> mTabGroup;
    bool mColosseum = false;
    int mCurrentTab = 0;
    Shared<ArenaBattleRecordData> mLastSelectedData;
};
