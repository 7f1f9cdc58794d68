#pragma once

#include "net/messages/EventMessages.h"
#include "social/missions/QuestPanel.h"

class Image;
class TabGroup;

// One tab of the event window: the event's name, and a badge while a goal's reward waits.
class EventTabItem : public Component
{
public:
    static void Describe(Members<EventTabItem>& m);

    // Whether the badge is now shown.
    bool UpdateContent(const NetworkMessages::EventInfo& event);
    void SetText(const std::string& text);

    Ref<Object> NewIcon;

private:
    Ref<Label> mText;
};

// One goal of an event: its target, the event's count, its rewards and the receive button.
class EventDetailCell : public Recycling::CellOf<NetworkMessages::EventInfo::DetailInfo>
{
public:
    static void Describe(Members<EventDetailCell>& m);

    void UpdateContent(const NetworkMessages::EventInfo::DetailInfo& goal) override;
    void SetReceiveButtonInteractable(bool interactable);
    void OnClickedReceive();

    Ref<Object> CompleteAni() const { return mAnimator; }
    const NetworkMessages::EventInfo::DetailInfo& CurrentData() const { return mCurrentData; }

private:
    Ref<Label> mTitleText;
    Ref<ProgressBar> mProgressBar;
    Ref<Label> mProgressText;
    Ref<Object> mReceiveButton;
    Ref<Object> mCompletedMark;
    std::vector<Ref<RewardListCell>> mRewardItems;
    Ref<Object> mAnimator;
    NetworkMessages::EventInfo::DetailInfo mCurrentData;
};

class EventDetailScrollView : public Recycling::RecyclingList<NetworkMessages::EventInfo::DetailInfo>
{
public:
    Event<EventDetailCell&> ReceivePressed;
};

// The server's current events as tabs: a banner with goals and their rewards, or a full banner that leads to a web
// page or a screen. The rewards go by mail.
class EventPopup : public PopupWindow<>
{
public:
    static constexpr int kTextSpecialTab = 816;
    static constexpr std::string_view kSpecialConnectReward = "SpecialConnectReward";

    static void Describe(Members<EventPopup>& m);

    WindowResult<> Open() { return OpenWithTabIndex(0); }
    WindowResult<> OpenWithTabIndex(int tabIndex);
    void Close() { CloseWindow(); }
    virtual void WebViewClosed() { CloseWindow(); }

    void OnLeftTabClicked(int index);
    void OnFullBannerClicked();
    void OnReceiveEventReward(EventDetailCell& eventCell);
    void OnReceiveEventRewardAt(int index);
    void GoGameURL(const std::string& gameURL);
    // Claimed goals after the others, then by key.
    static bool EventSortFunc(const NetworkMessages::EventInfo::DetailInfo& lhs,
                              const NetworkMessages::EventInfo::DetailInfo& rhs);
    // The events that have something to show, in tab order, with their goals linked back to them.
    static std::vector<NetworkMessages::EventInfo> Tabs(const NetworkMessages::GetEventInfoResponse& answer,
                                                        bool withSpecialTab);
    static std::string BannerAddress(const NetworkMessages::EventInfo& event);

    const std::vector<NetworkMessages::EventInfo>& EventInfos() const { return mEventInfos; }
    int CurrentTabIndex() const { return mCurrentTabIndex; }
    bool IsLoading() const { return mIsLoading; }

private:
    void OnCreate() override;
    Routine CoWaitOpen(int tabIndex);
    Routine CoOpenFullBanner();
    Routine CoWaitReceiveReward(Ref<EventDetailCell> cell);
    Routine CoWaitReceiveRewardAt(int position);
    Routine CoSpecialConnectReward();
    void ReselectCurrentTab();

    Ref<TabGroup> mTabGroup;
    Ref<EventTabItem> mNoticeTabObj;
    Ref<EventDetailScrollView> mEventDetailScrollView;
    Ref<Image> mEventBanner;
    Ref<Object> mEventAreaObj;
    Ref<Image> mFullBanner;
    Ref<Label> mText_Empty;
    int mCurrentTabIndex = 0;
    std::string mCurrentURL;
    std::vector<NetworkMessages::EventInfo> mEventInfos;
    NetworkMessages::EventInfo mCurrentEventInfo;
    bool mIsLoading = false;
};
