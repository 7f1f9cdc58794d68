// The lessons that follow a won stage whose rewards brought the first soul pieces or a new soul, for an account
// that keeps its lessons on the device: from the stage's result to the lobby and the library, then on to the next
// stage or to the summon store. They use the steps placed on the overlay's template.

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/UiRect.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/library/LibrarySoulSlot.h"
#include "souls/library/MainLibraryPanel.h"
#include "store/StoreOpeners.h"
#include "store/summon/SummonStorePanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr std::string_view kMainScene = "MainScene";
constexpr int kFirstChapter = 1;
constexpr int kNextStage = 10101021;
// The summon store's free summon, and the step objects that show without one and with one.
constexpr std::string_view kProductList = "Products";
constexpr int kWithoutFreeSummon = 4;
constexpr int kWithFreeSummon = 5;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<MainLibraryPanel> Library()
{
    return SoulOpeners::LibraryPanel();
}

// Shows the step's own object with its frame on the control, where the control is shown.
void FrameOn(TutorialManager& tutorial, int step, const Ref<Component>& screen, std::string_view control)
{
    if (const auto frame = tutorial.FrameOf(screen, control))
        tutorial.SetCurrentStep(step, frame->Position, frame->Size);
}

// The library's cell of the first soul that the player owns, in the list's order, of those in view; pieces alone
// are not a soul.
Ref<UiRect> FirstOwnedSoulCell()
{
    const Ref<Object> viewport = Library()->ScrollView()->Owner().Find("Viewport");
    const Ref<Object> content = viewport ? viewport->Find("Content") : nullptr;
    if (!content)
        return nullptr;
    UiRect& view = *viewport->Get<UiRect>();
    view.RebuildLayout();
    for (const Ref<Object>& cell : content->Children())
    {
        const Ref<LibrarySoulSlot> slot = cell->IsActiveInScene() ? cell->GetInChildren<LibrarySoulSlot>() : nullptr;
        if (!slot || !slot->GetSoulProto() || !view.ScreenRect().Contains(cell->Get<UiRect>()->ScreenRect().Center()))
            continue;
        const Shared<BaseSoulData> soul = ValueOr(DataManager::UserData()->AvailableSouls, slot->GetSoulProto()->ID);
        if (soul && soul->HasSoul())
            return cell->Get<UiRect>();
    }
    return nullptr;
}

Routine FirstSoulPiece_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90400, 90401}, true);
    if (!tutorial->IsSkipped())
        co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine FirstSoulPiece_Step_1(Ref<TutorialManager> tutorial)
{
    FrameOn(*tutorial, 1, Lobby(), "Dock/Library");
    co_await tutorial->CoTextDisplay({90408}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstSoulPiece_Step_2(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90402}, true);
    Lobby()->OnClickLibrary();
}

Routine FirstSoulPiece_Step_3(Ref<TutorialManager> tutorial)
{
    Library()->Open();
    co_await tutorial->CoTextDisplay({90403, 90404}, true);
}

Routine FirstSoulPiece_Step_4(Ref<TutorialManager> tutorial)
{
    Library()->ScrollView()->SetNormalizedPosition(0);
    co_await NextFrame(); // The list places its cells.
    co_await NextFrame();
    if (const Ref<UiRect> cell = FirstOwnedSoulCell())
    {
        const TutorialManager::Frame frame = tutorial->FrameOf(*cell);
        tutorial->SetCurrentStep(4, frame.Position, frame.Size);
    }
    co_await tutorial->CoTextDisplay({90405, 90406, 90407}, true);
}

Routine FirstSoulPiece_Step_5(Ref<TutorialManager>)
{
    Library()->Close();
    const Ref<MainChapterMapPanel> map = AdventureOpeners::ChapterMapPanel();
    map->OpenChapter(kFirstChapter, Enumerations::StageDifficulty::Hell);
    map->OpenPrepareBattle(kNextStage);
    co_return;
}

Routine FirstSoul_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90500, 90501, 90502}, true);
    if (!tutorial->IsSkipped())
        co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine FirstSoul_Step_1(Ref<TutorialManager> tutorial)
{
    Library()->Open();
    Library()->ScrollView()->SetNormalizedPosition(0);
    co_await tutorial->CoTextDisplay({90503, 90504}, true);
}

Routine FirstSoul_Step_2(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90505, 90506}, true);
}

Routine FirstSoul_Step_3(Ref<TutorialManager> tutorial)
{
    Library()->Close();
    co_await NextFrame();
    FrameOn(*tutorial, 3, Lobby(), "Dock/Summon");
    co_await tutorial->CoTextDisplay({90507}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstSoul_Step_4(Ref<TutorialManager> tutorial)
{
    StoreOpeners::SummonPanel()->Open(SummonStorePanel::SummonTabType::Soul);
    tutorial->SetCurrentStep(-1);
    if (DataManager::HasFreeSoulTicket())
        co_return;
    tutorial->SetCurrentStep(kWithoutFreeSummon);
    co_await tutorial->CoTextDisplay({90510, 90511}, true);
}

Routine FirstSoul_Step_5(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStep(-1);
    if (!DataManager::HasFreeSoulTicket())
        co_return;
    co_await NextFrame(); // The store fills its list as it opens.
    const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel();
    const Ref<Object> list = store->Owner().FindDeep(kProductList);
    const Ref<Object> buy = list ? list->FindDeep("Buy") : nullptr;
    tutorial->SetCurrentStep(kWithFreeSummon);
    if (buy)
    {
        const TutorialManager::Frame frame = tutorial->FrameOf(*buy->Get<UiRect>());
        tutorial->SetCurrentStep(kWithFreeSummon, frame.Position, frame.Size);
    }
    co_await tutorial->CoTextDisplay({90512}, false);
    co_await tutorial->WaitForNextStep();
}

const TutorialManager::Steps kSteps = {
    {"FirstSoulPiece_Step_0", FirstSoulPiece_Step_0}, {"FirstSoulPiece_Step_1", FirstSoulPiece_Step_1},
    {"FirstSoulPiece_Step_2", FirstSoulPiece_Step_2}, {"FirstSoulPiece_Step_3", FirstSoulPiece_Step_3},
    {"FirstSoulPiece_Step_4", FirstSoulPiece_Step_4}, {"FirstSoulPiece_Step_5", FirstSoulPiece_Step_5},
    {"FirstSoul_Step_0", FirstSoul_Step_0},           {"FirstSoul_Step_1", FirstSoul_Step_1},
    {"FirstSoul_Step_2", FirstSoul_Step_2},           {"FirstSoul_Step_3", FirstSoul_Step_3},
    {"FirstSoul_Step_4", FirstSoul_Step_4},           {"FirstSoul_Step_5", FirstSoul_Step_5}};
} // namespace
