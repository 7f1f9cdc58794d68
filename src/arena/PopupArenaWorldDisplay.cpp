#include "arena/PopupArenaWorldDisplay.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/ReplayHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaWorldDisplay);

void PopupArenaWorldDisplay::CountryInfo::Describe(Members<CountryInfo>& m)
{
    m.Field(NAMED(mText_Name)).Field(NAMED(mImage_Nation)).Field(NAMED(mText_Rank));
}

void PopupArenaWorldDisplay::Describe(Members<PopupArenaWorldDisplay>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCountryInfo)).Action(NAMED(Close));
}
