/*
 * Builds the library's list of souls: it filters the soul table by class and element, orders it by
 * one key and hands it to a recycled list whose cells draw through a LibrarySoulSlot. Sort only
 * passes on what Sorted returns. Sorted looks up ownership as it compares, so the order matches
 * the user's data at the time of the call and does not follow later changes by itself.
 */
#include "souls/library/LibraryList.h"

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
#include "souls/library/LibrarySoulSlot.h"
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

REGISTER_COMPONENT(LibraryListCell);
REGISTER_COMPONENT(LibraryScrollView);

using namespace OptionalParts;
using namespace NetworkMessages;
using SortKey = LibraryScrollView::SoulSortSubOrder;
using namespace LibrarySouls;

namespace
{
// Added to the piece count of a soul that can be upgraded, to lift it above those that cannot.
// This holds while piece counts stay below this number.
constexpr int kUpgradableRank = 10000;
// Time given to souls not owned. The pair it sits in already puts them after the owned ones, so it
// only has to be the same for all of them.
constexpr int64_t kNotObtained = 2147483647;
} // namespace

void LibraryListCell::Describe(Members<LibraryListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mSoulSlot));
}

void LibraryListCell::UpdateContent(const SoulProtoRef& proto)
{
    mProto = proto;
    mSoulSlot->Setup(proto);
}

void LibraryListCell::OnSelectionUpdate(int selected)
{
    // A selection change makes the slot reread ownership and redraw its marks and piece count.
    mSoulSlot->SetSelected(selected == 1);
}

std::vector<SoulProtoRef> LibraryScrollView::Sorted(int characterType, Enumerations::ElementalType element, int sortKey,
                                                    bool descending)
{
    std::vector<SoulProtoRef> souls;
    // Both filters must pass; class 0 and element All each switch their own filter off.
    for (const auto& proto : DataManager::Souls().Values())
        if ((characterType == 0 || static_cast<int>(proto->eClassType) == characterType) &&
            (element == Enumerations::ElementalType::All || proto->Elemental == element))
            souls.push_back(proto);
    const auto byElement = [](const SoulProtoRef& soul) { return SortOrderExtension::GetElementalSortOrder(*soul); };
    // Puts the larger key first and breaks ties by the lower element order; the stable sort keeps
    // table order for what is still equal. Grades 3, 5, 5 with element orders 1, 2, 1 come out as
    // 5 with 1, 5 with 2, then 3.
    const auto sortBy = [&](auto key) {
        std::ranges::stable_sort(souls, [&](const SoulProtoRef& a, const SoulProtoRef& b) {
            const auto ka = key(a);
            const auto kb = key(b);
            return ka != kb ? ka > kb : byElement(a) < byElement(b);
        });
    };
    // There is no default case, so a key outside the enum leaves the souls in table order, and the
    // reversal below still applies.
    switch (static_cast<SortKey>(sortKey))
    {
    case SortKey::Grade: sortBy([](const SoulProtoRef& soul) { return soul->iDefaultGrade; }); break;
    // A soul not owned counts as level 0 and so falls behind any owned soul with a level above
    // that.
    case SortKey::Level:
        sortBy([](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            return owned ? owned->Level : 0;
        });
        break;
    case SortKey::Upgradable:
        sortBy([](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            if (!owned)
                return 0;
            // With 30 pieces and an upgrade ready the key is 10030, with 500 pieces and none ready
            // it is 501. The added 1 keeps an owned soul without pieces above one not owned, whose
            // key is 0.
            return owned->CardPieceCount() + (owned->IsGradeUpgradable() ? kUpgradableRank : 1);
        });
        break;
    // Runs from the smallest time up, unlike the other keys, and has no element tie-break. Owned
    // souls with times 200 and 100 and one not owned come out as 100, 200, not owned.
    case SortKey::GetTime:
        std::ranges::stable_sort(souls, std::less<>(), [](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            return std::pair(owned ? 0 : 1, owned ? owned->GetTime : kNotObtained);
        });
        break;
    }
    // Turns the whole list round, ties included. By level, souls not owned then come first, and
    // equal levels run from the higher element order to the lower.
    if (!descending)
        std::ranges::reverse(souls);
    return souls;
}

void LibraryScrollView::Sort(int characterType, Enumerations::ElementalType element, int sortKey, bool descending)
{
    SetCellData(Sorted(characterType, element, sortKey, descending));
}
