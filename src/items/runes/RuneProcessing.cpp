/*
 * Counts the rune copies that the user's souls wear and opens the popups that upgrade and mix
 * runes. An opening fetches its popup by name, hands it the calling tab's callbacks and only then
 * opens it, so the callbacks are in place from the start. The opening's result goes straight back
 * to the caller.
 */
#include "items/ItemOpeners.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/runes/PopupRuneAutoMix.h"
#include "items/runes/PopupRuneMix.h"
#include "items/runes/PopupRuneUpgrade.h"
#include "items/runes/RuneParts.h"
#include "items/widgets/ItemInfoPanels.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

using namespace OptionalParts;
using namespace RuneParts;

// Maps a stack id to its worn copies; a stack that no counted soul wears has no entry. Souls
// wearing {7, 7, 0} and {7} give stack 7 a count of 3.
OrderedMap<uint64_t, int> ItemOpeners::RunesInUse()
{
    OrderedMap<uint64_t, int> used;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        if (!soul->HasSoul())
            continue;
        // Id 0 marks an empty rune place and is not counted.
        for (const uint64_t rune : soul->Runes)
            if (rune != 0)
                ++used[rune];
    }
    return used;
}

WindowResult<> ItemOpeners::OpenRuneUpgrade(const Shared<ItemData>& rune, RuneTab tab)
{
    // The popup is reused, so the tab is overwritten even by an empty one; otherwise the callbacks
    // of an earlier opening would stay.
    const auto popup = GrowthPopup<PopupRuneUpgrade>("PopupRuneUpgrade");
    popup->mTabRune = std::move(tab);
    return popup->Open(rune);
}

WindowResult<> ItemOpeners::OpenRuneMix(const Shared<ItemData>& rune, RuneTab tab)
{
    const auto popup = GrowthPopup<PopupRuneMix>("PopupRuneMix");
    popup->mTabRune = std::move(tab);
    return popup->Open(rune);
}

WindowResult<> ItemOpeners::OpenRuneAutomatic(RuneTab tab)
{
    const auto popup = GrowthPopup<PopupRuneAutoMix>("PopupRuneAutoMix");
    popup->soulTabRune = std::move(tab);
    return popup->Open();
}
