#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

#include <cstdint>
#include <memory>
#include <vector>

struct BaseSoulData;
class MainLibraryPanel;
class MainSoulChoicePanel;
class MainSoulPanel;
class PopupSoulCollect;
class RenderTarget;
class SoulPieceUpgradePanel;
class TeamSettingPanel;

// How other screens open the souls' windows. The getters hand the hub's screens to this folder and to the lessons.
namespace SoulOpeners
{
Ref<::MainSoulPanel> SoulPanel();
Ref<::MainLibraryPanel> LibraryPanel();
Ref<::TeamSettingPanel> TeamSettingPanel();
Ref<::SoulPieceUpgradePanel> SoulPieceUpgradePanel();
Ref<::MainSoulChoicePanel> MainSoulChoicePanel();
Ref<::PopupSoulCollect> SoulCollectPopup();

// Answers the team shown when it closed.
WindowResult<int> OpenTeamSetting(int teamIndex, Enumerations::StageType stageType);
// The soul window on a team, with its first soul chosen.
WindowResult<> OpenSoulPanel(std::vector<Shared<BaseSoulData>> team);
// With a soul, its page opens over the list.
WindowResult<> OpenLibrary(int soulId);
// The library's pages on one soul, over whatever screen is open.
WindowResult<> OpenSoulDetail(int soulId);
// The plainer card of a soul that a multiple summon revealed.
WindowResult<> OpenSoulCard(Shared<BaseSoulData> soul);
WindowResult<> OpenSoulPieceUpgrade();
// The choice window of a selection ticket's mail; it claims the mail itself and answers once it has closed.
WindowResult<> OpenSoulChoice(int grade, uint64_t mailId);
// One of the player's souls wearing a costume, drawn into `texture` on the lobby's model stage; nothing happens in a
// scene without the stage.
void ShowCostumePreview(int soulId, int costumeId, std::shared_ptr<RenderTarget> texture);
void HideCostumePreview();
} // namespace SoulOpeners
