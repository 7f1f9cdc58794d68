#pragma once

#include "core/data/enums/ItemEnums.h"
#include "social/mail/MailListCell.h"
#include "ui/window/ResultWindow.h"

class Label;
class TabGroup;

// The lobby's mailbox: what waits, in three tabs by the kind of reward, and the log of what was received. A mail
// whose reward is a selection ticket opens the choice window of its kind.
class MailBoxPopup : public PopupWindow<>
{
public:
    static constexpr int kTabCount = 4;
    static constexpr int kLogTab = 3;
    static constexpr int kMarkedTabs = 3;

    static void Describe(Members<MailBoxPopup>& m);

    WindowResult<> Open();
    // Opens on the first mail of the selection tab, and runs its choice at once.
    WindowResult<> OpenWithOpenCard();
    void Close();
    void OnBackButton() override;

    void OnChangeTypeButton(int tab);
    void OnCellClicked(int index);
    void OnReceiveAllButton();
    void OnRefreshMailButton();
    void OnClickInventoryButton();
    void GetUsableItems(int index);

    bool HasNewMail() const { return NewMailTabIndex() >= 0; }
    int NewMailTabIndex() const;
    int CurrentTab() const { return mCurrentSorting; }
    bool IsLoading() const { return mIsCurrentlyLoading; }
    const std::vector<Shared<MailData>>& LoadedMails() const { return mLoadedMails; }

    // Which tab shows a mail: none when its reward is no row of the item table.
    static bool ShouldShown(int tab, Enumerations::RewardType kind, int protoId);

private:
    Routine CoLoadMail();
    Routine CoLoadMailLog();
    Routine CoReceiveSingle(int index);
    Routine CoReceiveAll();
    Routine CoWaitForOpenUsableItems(int index);
    Routine CoWaitTutorial();
    void ShowCounts(bool shown);
    void WriteCounts();
    void ShowEmptyIfNeeded();
    void RecomputeMarks();
    bool AnyInTab(int tab) const;
    Shared<MailData> ShownAt(int index) const;

    Ref<MailScrollView> mScrollView;
    Ref<TabGroup> mMailTypeTabGroup;
    std::vector<Ref<Object>> mNewMarks;
    Ref<Label> mMailCountText;
    Ref<Label> mText_IneventoryCount;
    Ref<Label> mText_Empty;
    Ref<Object> mObj_ReceiveAll;

    std::vector<Shared<MailData>> mLoadedMails;
    std::vector<Shared<MailData>> mLoadedLogs;
    std::array<bool, kMarkedTabs> mMarks{};
    bool mIsCurrentlyLoading = false;
    int mCurrentSorting = 0;
    Shared<MailData> mLastSelectedMailData;
};
