/*
 * Gives other screens their way to the chapter map, the world map, the practice popup and the
 * story tabs. Access has two layers: the MainWindowLinker getters load a screen from its bundle,
 * and the AdventureOpeners functions of the same names reach those getters through
 * MainWindowLinker::Current. The open and close functions then forward to the screen they get. The
 * Destination constants tie panel types and a defeat tip to the chapter map's last stage.
 */
#include "adventure/AdventureOpeners.h"

#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PracticePopup.h"
#include "adventure/storylists/StoryContentPanel.h"
#include "core/assets/BundleNames.h"
#include "shell/MainWindowLinker.h"

namespace
{
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::LatestAdventure,
                                          [](MainWindowLinker& hub) { hub.ChapterMapPanel()->OpenLastStage(); });
const MainWindowLinker::Destination kGotoWorldMap(Enumerations::MainPanelType::WorldMap, [](MainWindowLinker& hub) {
    hub.ChapterMapPanel()->OpenLastStage();
});
// The defeat tip to borrow a friend's soul leads back to the stage.
const MainWindowLinker::Destination kTipUseFriend(Enumerations::DefeatedTip::USE_FRIEND, [](MainWindowLinker& hub) {
    hub.ChapterMapPanel()->OpenLastStage();
});
} // namespace

Ref<MainChapterMapPanel> MainWindowLinker::ChapterMapPanel()
{
    return LoadedScreen<MainChapterMapPanel>(BundleNames::ContentsStage, "MainChapterMapPanel");
}

Ref<MainWorldMapPanel> MainWindowLinker::MainWorldMapPanel()
{
    // The leading :: names the class; inside this member function the bare name would find the
    // function itself.
    return LoadedScreen<::MainWorldMapPanel>(BundleNames::ContentsStage, "MainWorldMapPanel");
}

Ref<PracticePopup> MainWindowLinker::PracticePopup()
{
    return LoadedScreen<::PracticePopup>(BundleNames::ContentsLobby, "PracticePopup");
}

Ref<MainChapterMapPanel> AdventureOpeners::ChapterMapPanel()
{
    // Passes the getter as a member pointer, so callers here need no hub of their own.
    return MainWindowLinker::Current(&MainWindowLinker::ChapterMapPanel);
}

Ref<MainWorldMapPanel> AdventureOpeners::MainWorldMapPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainWorldMapPanel);
}

Ref<PracticePopup> AdventureOpeners::PracticePopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::PracticePopup);
}

void AdventureOpeners::OpenLastPlayChapter()
{
    ChapterMapPanel()->OpenLastPlayChapter();
}

void AdventureOpeners::CloseChapterMap()
{
    ChapterMapPanel()->Close();
}

void AdventureOpeners::OpenStage(int stageId)
{
    ChapterMapPanel()->OpenStage(stageId);
}

WindowResult<> AdventureOpeners::OpenWorldMap()
{
    return MainWorldMapPanel()->Open();
}

void AdventureOpeners::CloseWorldMap()
{
    MainWorldMapPanel()->Close();
}

WindowResult<> AdventureOpeners::OpenPractice()
{
    return PracticePopup()->Open();
}

// Works on the content object handed in rather than on a screen of the hub, and changes nothing
// when that object has no StoryContentPanel.
bool AdventureOpeners::ShowStoryTab(Object& content, int tabType, int subIndex, bool isForce)
{
    const Ref<StoryContentPanel> story = content.Get<StoryContentPanel>();
    if (!story)
        return false;
    // The cast checks nothing, so the caller must pass a number that is a valid TabType.
    const auto tab = static_cast<StoryContentPanel::TabType>(tabType);
    story->UpdateTabs(tab);
    story->SelectSubTab(subIndex, false);
    // The list comes last, after the tab and sub tab are set, and takes the same pair as they do.
    story->ShowList(tab, subIndex, isForce);
    return true;
}
