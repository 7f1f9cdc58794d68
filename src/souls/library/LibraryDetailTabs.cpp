/*
 * Fills two tabs of a soul's detail view when they are opened. Each Open hands the record to the
 * base dialog first and then writes its own widgets. The info tab keeps the record and leaves the
 * skill icons to the shared ShowSkills, while the synergy tab keeps nothing and builds a new row
 * list on each call.
 */
#include "souls/library/LibraryDetailTabs.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shine.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "souls/library/LibraryDetailPopup.h"
#include "souls/library/LibrarySouls.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(LibraryDetailTabInfo);
REGISTER_COMPONENT(LibraryDetailTabSynergy);

using namespace OptionalParts;
using namespace NetworkMessages;
using namespace LibrarySouls;

void LibraryDetailTabInfo::Describe(Members<LibraryDetailTabInfo>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mLeaderSkillRoot)).Field(NAMED(mLeaderSkillIcon));
    m.Field(NAMED(mPassiveSkillIcon)).Field(NAMED(mSkillIcons)).Field(NAMED(mText_Speech)).Field(NAMED(mText_Story));
}

void LibraryDetailTabInfo::Open(SoulProtoRef proto)
{
    // The base call has to come before the move below, since proto must not be read once it has
    // been moved from.
    LibraryDetailDialogBase::Open(proto);
    mProto = std::move(proto);
    // The leader and passive icons are dereferenced here whether or not the soul has those skills,
    // so both must be bound before Open runs.
    ShowSkills(*mProto, mLeaderSkillRoot, *mLeaderSkillIcon, *mPassiveSkillIcon, mSkillIcons);
    // Speech and Story are keys into the string table, not the text itself.
    mText_Speech->SetText(StringTable::GetString(mProto->Speech));
    mText_Story->SetText(StringTable::GetString(mProto->Story));
}

void LibraryDetailTabSynergy::Describe(Members<LibraryDetailTabSynergy>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mScrollView));
}

void LibraryDetailTabSynergy::Open(SoulProtoRef proto)
{
    LibraryDetailDialogBase::Open(proto);
    std::vector<Shared<ProtoData::SynergyProto>> rows;
    // Walks the whole synergy table instead of looking up the soul's own IDs, so rows come in
    // table order and an ID the soul lists twice still gives one row. If the table yields 3 before
    // 7, a soul listing 7 and 3 shows 3 first.
    for (const auto& synergy : DataManager::Synergies().Values())
        if (std::ranges::count(proto->Synergies, synergy->ID) > 0 && !synergy->IsLocked() &&
            synergy->IsCurrentlyAvailable())
            rows.push_back(synergy);
    // Called with an empty vector as well, so opening a soul without matching synergies still
    // hands the view its own, empty data.
    mScrollView->SetCellData(std::move(rows));
}
