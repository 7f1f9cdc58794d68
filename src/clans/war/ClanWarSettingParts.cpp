#include "clans/war/ClanWarSettingParts.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/war/ClanWarPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/window/LoadingBase.h"

using OptionalParts::Show;

namespace ClanWarSettingParts
{
// The first `count` markers, at most all of them.
void ShowFirst(const std::vector<Ref<Object>>& markers, int count)
{
    for (size_t index = 0; index < markers.size(); ++index)
        Show(markers[index], static_cast<int>(index) < count);
}
} // namespace ClanWarSettingParts
