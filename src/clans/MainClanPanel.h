#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

#include <functional>

class TabGroup;

// A page of the clan window.
class ClanTabBase : public DialogBase
{
public:
    using Rebuild = std::function<void()>;

    static void Describe(Members<ClanTabBase>& m);

    // The pages that change who belongs to the clan keep the callback, which makes the window rebuild its tabs.
    virtual void Open(Rebuild rebuild) { Open(); }
    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }

protected:
    // The window's tab rebuild, or nothing before the first opening.
    void InitTab() const;

    Rebuild mInitTab;
};

// The lobby's clan window: the member pages (info, members, management, achievements, store) for a member of a clan,
// and the pages that find or found one (create, search, sent requests) for anyone else.
class MainClanPanel : public PanelWindow<>
{
public:
    enum class ClanTabType
    {
        Info,
        Member,
        Management,
        Achievement,
        Store,
        Create,
        Search,
        SendJoin,
    };
    static constexpr int kTabCount = 8;

    static void Describe(Members<MainClanPanel>& m);

    // Below the unlock level it says so and answers at once.
    WindowResult<> Open(Enumerations::MainPanelType type = Enumerations::MainPanelType::Clan);
    // Asks the server for the clan and rebuilds the tabs, without opening the window.
    void RefreshClanInfo();
    void InitTab();
    void SetClanTabGroupTab(ClanTabType type);
    void SetNoneClanTabGroupTab(ClanTabType type);
    void OnValueChangedTabs(int index);
    // The same for the bar of those without a clan, whose tabs begin at Create.
    void OnValueChangedNoneClanTabs(int index);
    void SetInteractableTabs(bool interactable);
    void SetTabSearchActive(bool active);
    bool Close();
    void OnBackButton() override;

    Ref<ClanTabBase> Page(ClanTabType type) const { return mTabInfos.at(static_cast<size_t>(type)); }
    // Whether it is on the stack.
    bool IsOpen() const { return static_cast<bool>(mResult) && !mResult.IsDone(); }

    // The membership rule of every clan screen: a clan id, joined, and members.
    static bool IsClanMember();

private:
    void OnCreate() override;
    Routine CoOpen(Enumerations::MainPanelType type);
    Routine CoWaitForRefresh();
    void ShowPage(int index);

    std::vector<Ref<ClanTabBase>> mTabInfos;
    Ref<TabGroup> mClanTabGroup;
    Ref<TabGroup> mNoneClanTabGroup;
    Ref<Object> mObj_ManagementTab;
    Ref<Object> mObjTabSearch;
};

// The clan-event check that four pages run: what happened to the player (expelled, a request answered, a grade
// changed), each shown once and then brought into line. The pages differ in what follows a few of the events.
namespace ClanEvents
{
enum class Page
{
    Info,
    Create,
    Management,
    Member,
};

Routine CoWaitForClanEvent(Page page);
// The page's own refresh after a grade change; `event` matters to the management page only.
Routine CoRefreshClanInfo(Page page, int event);
} // namespace ClanEvents

namespace ClanPrompts
{
// A question of the clan screens, under the notice title with Yes and No: whether the player said yes.
RoutineOf<bool> Ask(std::string question);
// A notice with one button, not waited for.
void Tell(std::string text);
} // namespace ClanPrompts
