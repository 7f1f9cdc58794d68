/*
 * Binds the choice window's handlers by name and answers the pick-ranking button with a stock
 * notice popup.
 */
#include "raids/PopupTotalRankingSelect.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupTotalRankingSelect);

void PopupTotalRankingSelect::Describe(Members<PopupTotalRankingSelect>& m)
{
    // The base window's members are described first, then the three handlers; a handler renamed in
    // the class has to be renamed here too, since it is listed by its name.
    m.Base<WindowBase>().Action(NAMED(Close)).Action(NAMED(OnClickTotalRanking)).Action(NAMED(OnClickPickRanking));
}

void PopupTotalRankingSelect::OnClickPickRanking()
{
    // Title and contents are both fixed string constants, so nothing of this window goes into the
    // popup, and the window itself stays open.
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::POPUP_CONTENTS_DEVELOPE);
}
