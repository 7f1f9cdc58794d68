/*
 * Holds what several library views share: the test for owning a soul, and the drawing of its
 * element, class and skills. The functions keep no state and work from the record and widgets they
 * are given, reading the user data and static tables on each call.
 */
#include "souls/library/LibrarySouls.h"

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

using namespace OptionalParts;
using namespace NetworkMessages;

namespace LibrarySouls
{
// An entry in AvailableSouls is not enough to own a soul, as HasSoul must agree. No entry and an
// entry without the soul both give null, so callers need a single null test for ownership.
Shared<BaseSoulData> Owned(const ProtoData::SoulProto& proto)
{
    const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, proto.ID);
    return soul && soul->HasSoul() ? soul : nullptr;
}

void ShowElementAndClass(const ProtoData::SoulProto& proto, const Ref<Image>& element, const Ref<Image>& job)
{
    // Both pictures come from tables keyed by the record's own values, element for the background
    // and class for the icon.
    const auto resources = StaticResourceManager::Instance();
    SetSprite(element, resources->AttributeBGs[proto.Elemental]);
    SetSprite(job, resources->ClassIcons[proto.eClassType]);
}

// The leader skill, hidden when the soul has none, the passive and both active skills.
void ShowSkills(const ProtoData::SoulProto& proto, const Ref<Object>& leaderRoot, SkillSlot& leaderIcon,
                SkillSlot& passiveIcon, const std::vector<Ref<SkillSlot>>& skillIcons)
{
    // A soul without a leader skill has an ID that finds nothing. The root is then hidden and the
    // icon keeps its earlier content, so the two must stay together in the layout.
    const auto leader = DataManager::LeaderSkills().Find(proto.iLeaderSkillID);
    OptionalParts::Show(leaderRoot, leader != nullptr);
    if (leader)
        leaderIcon.SetSkill(leader);
    // Unlike the leader, the passive has no test and no root to hide, so whatever Find returns
    // goes to the icon.
    passiveIcon.SetSkill(DataManager::Passives().Find(proto.iPassive));
    // The order here fixes which icon gets which skill: the first ID goes to slot 0, the second to
    // slot 1.
    const std::array skills{proto.iSkillID01, proto.iSkillID02};
    // Bounded by both lists, so a layout may have fewer or more icons than skills. With one icon
    // only the first skill is shown; with three the last is not touched.
    for (size_t slot = 0; slot < skills.size() && slot < skillIcons.size(); ++slot)
        skillIcons[slot]->SetSkill(DataManager::Skills().Find(skills[slot]));
}
} // namespace LibrarySouls
