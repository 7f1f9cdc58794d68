/*
 * Makes, shows and retires single event pages, which are opened by template name. A request comes
 * in through EventPages::Open; the linker returns the page it knows by that name or loads a copy
 * of the template, and the page's own Open fills it. The image page shows one picture and destroys
 * itself on closing. The mission page is merely hidden, reads its list from the server at each
 * opening and reloads it after a claim. The linker's map must not outlive its pages, so each page
 * takes itself out when it is destroyed.
 */
#include "social/events/EventPopupPages.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/log/Debug.h"
#include "core/state/BaseSoulData.h"
#include "core/text/LocalizationBase.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Image.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/EventPages.h"
#include "ui/window/Navigation.h"

using Enumerations::MainPanelType;
using Enumerations::ProgressStatus;

REGISTER_COMPONENT(PopupEventPage);
REGISTER_COMPONENT(PopupEventMissionPage);

namespace
{
void OpenPage(const std::string& popupName)
{
    // A name without a usable page opens nothing.
    if (const Ref<EventPopupBase> page = EventPopupLinker::Instance().GetEventPopup(popupName))
        page->Open();
}

// Initialising this constant hands OpenPage to the hook during start-up; the value itself carries
// nothing further.
const bool kRegistered = EventPages::Open.Fill(&OpenPage);
} // namespace

void EventPopupBase::Open()
{
    TrackWindow();
    SetCanvasVisible(true);
}

void EventPopupBase::Close()
{
    // Hides the page but leaves it in the linker, so the next opening finds the same object.
    UntrackWindow();
    SetCanvasVisible(false);
}

void EventPopupBase::OnDestroy()
{
    WindowBase::OnDestroy();
    // Without this the linker would go on handing out a page that no longer exists. When
    // DestroyPopup has removed the entry already, erasing it again changes nothing.
    EventPopupLinker::Instance().RemoveEventPopup(Owner().Name());
}

EventPopupLinker& EventPopupLinker::Instance()
{
    static EventPopupLinker instance;
    return instance;
}

Ref<EventPopupBase> EventPopupLinker::GetEventPopup(const std::string& popupName)
{
    // An empty reference under a known name fails this test too, and a new copy is made.
    if (const Ref<EventPopupBase> known = ValueOr(mDicPopupEventPage, popupName))
        return known;
    const bool hub = ShellOpeners::HasHub();
    const Ref<Object> copy =
        UtilManager::AssetLoadEventTemplate(popupName, hub ? ShellOpeners::ScreensParent() : nullptr);
    if (!copy)
        return nullptr;
    const Ref<EventPopupBase> page = copy->Get<EventPopupBase>();
    // Just a copy that holds a page is remembered, so a null is not stored and the template is
    // tried again next time.
    if (page)
        mDicPopupEventPage[popupName] = page;
    return page;
}

void EventPopupLinker::RemoveEventPopup(std::string popupName)
{
    // Copies carry the marker in their object name while the map is keyed by the template:
    // "Spring(Clone)" becomes "Spring". The loop also removes repeated markers, and the argument
    // is taken by value so that it can be cut.
    for (size_t at; (at = popupName.find("(Clone)")) != std::string::npos;)
        popupName.erase(at, std::string_view("(Clone)").size());
    mDicPopupEventPage.erase(popupName);
}

// The image page

void PopupEventPage::Describe(Members<PopupEventPage>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEventImage)).Field(NAMED(mImageAssetName)).Field(NAMED(mSupportedLanguages));
    m.Action(NAMED(Close));
}

std::string PopupEventPage::ImageName(SupportedLanguage language) const
{
    // An unlisted language falls back to English: "Spring" becomes "Spring_EN".
    const SupportedLanguage shown =
        std::ranges::count(mSupportedLanguages, language) > 0 ? language : SupportedLanguage::EN;
    return Format("{0}_{1}", mImageAssetName, EnumName(shown));
}

void PopupEventPage::Open()
{
    EventPopupBase::Open();
    RefreshUI();
}

void PopupEventPage::RefreshUI()
{
    const SupportedLanguage language = LocalizationBase::Language();
    // A listed language loads its localized sprite by the bare asset name. In the other branch the
    // language is known to be unlisted, so ImageName gives the English name there.
    if (std::ranges::count(mSupportedLanguages, language) > 0)
        mEventImage->SetSprite(UtilManager::AssetLoadLocalizedSprite(BundleNames::EVENT, mImageAssetName));
    else
        InterfaceExtensionMethods::LoadImage(*mEventImage, BundleNames::EVENT, ImageName(language));
}

void PopupEventPage::Close()
{
    EventPopupBase::Close();
    // Set before the page is destroyed, while its members may still be used.
    GameInstance::GameSave().ShowEventPopup = false;
    DestroyPopup();
}

void PopupEventPage::DestroyPopup()
{
    // Taken out of the linker first, so that opening the same name again makes a new copy and does
    // not return the page being destroyed.
    EventPopupLinker::Instance().RemoveEventPopup(Owner().Name());
    Owner().Destroy();
}

// The event mission page

void PopupEventMissionPage::Describe(Members<PopupEventMissionPage>& m)
{
    m.Base<WindowBase>().Field(NAMED(mMissionContentPanel)).Action(NAMED(Close));
}

void PopupEventMissionPage::OnCreate()
{
    EventPopupBase::OnCreate();
    // The rows report to the scroll view, so one subscription serves them all, however often the
    // list is rebuilt.
    mMissionContentPanel->ScrollView().RowPressed.Subscribe(this,
                                                            [this](QuestListCell& cell) { OnClickMissionCell(cell); });
}

void PopupEventMissionPage::Open()
{
    EventPopupBase::Open();
    Start(CoRefreshMissionInfo());
}

Routine PopupEventMissionPage::CoRefreshMissionInfo()
{
    mIsRefreshing = true;
    // Resets the flag on failure as well, so IsRefreshing does not stay true after a failed
    // request.
    const ScopeGuard refreshed([this] { mIsRefreshing = false; });
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestEventMissionList{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The answer is applied before the panel is told to show its list, which would otherwise be
    // drawn from the earlier state.
    request.Result().Apply();
    mMissionContentPanel->ShowList(QuestTabType::EventMission, 0, true);
}

void PopupEventMissionPage::OnClickMissionCell(QuestListCell& cell)
{
    // An unfinished mission leads to the screen where it can be done, a finished one is claimed,
    // and any other status ignores the click.
    switch (cell.CurrentData().Status)
    {
    case ProgressStatus::InProgress:
        Debug::Log("cell.ContentData.Title : " + cell.ContentData().Title);
        Debug::Log("quickLink : " + EnumName(cell.ContentData().QuickLinkPanel));
        if (cell.ContentData().QuickLinkPanel != MainPanelType::None)
            Navigation::Goto(cell.ContentData().QuickLinkPanel);
        break;
    case ProgressStatus::Completed: Start(CoWaitRewardForEventMission(&cell)); break;
    default: break;
    }
}

Routine PopupEventMissionPage::CoWaitRewardForEventMission(Ref<QuestListCell> cell)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::RequestEventMissionReward{.ID = cell->CurrentData().ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Held by value, because it is read again after the animation's wait.
    const NetworkMessages::ResponseEventMissionReward answer = request.Result();
    // Applied before the animation, so the reward counts even when the row has gone meanwhile.
    answer.Apply();
    if (cell)
    {
        cell->CompleteAni()->SetActive(true);
        if (const Ref<Animator> animator = cell->Get<Animator>())
            co_await InterfaceExtensionMethods::StartUIAnimation(*this, *animator, true);
    }
    // Started and not awaited, so the list reloads while the popup for a new soul is open.
    Start(CoRefreshMissionInfo());
    // A reward without a soul has either no entry or a ProtoID below 1.
    if (answer.ReceivedSouls && answer.ReceivedSouls->ProtoID >= 1)
        co_await PopupManager::NewSoulOpener(answer.ReceivedSouls);
}
