/*
 * Plans bulk rune processing, shows the plan as a list with its price, and carries it out one
 * request at a time after confirmation. The opening methods turn the user's free rune stacks into
 * candidates and hand them to Show, which fills the scroll list. That list's cell data is the only
 * copy of the plan: cells write their toggles into it, the cost is summed from it, and the confirm
 * coroutines read it. _autoMode picks both the price table and the coroutine, so it is set before
 * Show runs. Both coroutines end by showing what was obtained and then closing the popup.
 */
#include "items/runes/PopupRuneAutoMix.h"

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

REGISTER_COMPONENT(RuneAutoMixCandidateCell);
REGISTER_COMPONENT(RuneAutoMixScrollView);
REGISTER_COMPONENT(PopupRuneAutoMix);

using namespace OptionalParts;
using namespace RuneParts;

namespace
{
constexpr int kTextShortOfGold = 137;
constexpr int kTextAutoMix = 3250;
constexpr int kTextAutoUpgrade = 3251;
constexpr int kTextUpgradeWarning = 600034;
constexpr int kTextMixWarning = 600035;
constexpr float kToastSeconds = 1.0f;

// Stacks that automatic processing may take: runes below the last level that no owned soul wears, highest first.
std::vector<Shared<ItemData>> FreeStacks()
{
    // Worn runes are looked up by stack ID, so one worn rune keeps its whole stack out of the
    // plan.
    const std::set<uint64_t> worn = ItemDataExtensions::WornRuneIds();
    std::vector<Shared<ItemData>> stacks;
    for (const auto& [id, item] : User().Items)
        if (const auto rune = RuneOf(*item);
            rune && rune->Level < Settings().RuneUpGradeMaxLv && !worn.contains(id) && item->Count > 0)
            stacks.push_back(item);
    // OpenAutoMixable relies on this order, because it finds each level as one unbroken run of
    // stacks.
    std::ranges::stable_sort(stacks, std::greater{}, [](const auto& item) { return LevelOf(*item); });
    return stacks;
}
} // namespace

void RuneAutoMixCandidateCell::Describe(Members<RuneAutoMixCandidateCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(materials)).Field(NAMED(resultRune)).Field(NAMED(randomResult));
    m.Field(NAMED(includeToggle)).Action(NAMED(ToggleInclude));
}

void RuneAutoMixCandidateCell::UpdateContent(const RuneMixCandidate& candidate)
{
    // Remembered for ToggleInclude, which needs the row this cell currently shows.
    mIndex = DataIndex;
    includeToggle->SetOnSilently(candidate.Include);
    for (size_t slot = 0; slot < materials.size() && slot < candidate.Materials.size(); ++slot)
        materials[slot]->SetupProtoItem(candidate.Materials[slot], 0);
    // The outcome can be shown only when all four materials are the same rune and a next level
    // exists for it. Materials 7, 7, 7, 7 show the next rune, while 7, 7, 9, 7 show the random
    // marker.
    const bool same = std::ranges::all_of(candidate.Materials, [&](int id) { return id == candidate.Materials[0]; });
    const auto rune = DataManager::Items().rune.Find(candidate.Materials[0]);
    const auto next = same && rune ? ItemDataExtensions::NextLevelRune(*rune) : nullptr;
    // Both widgets are set on each update, since a reused cell may still show the result of
    // another row.
    resultRune->Owner().SetActive(next != nullptr);
    randomResult->SetActive(next == nullptr);
    if (next)
        resultRune->SetupProtoItem(next->ID, 0);
}

// The choice is stored in the popup's list and not in the cell, so it survives the cell being
// reused for another row. The bounds test also covers a cell that has not been filled yet, whose
// index is still -1.
void RuneAutoMixCandidateCell::ToggleInclude(bool on)
{
    auto popup = GrowthPopup<PopupRuneAutoMix>("PopupRuneAutoMix");
    auto& candidates = popup->Candidates();
    if (mIndex >= 0 && mIndex < std::ssize(candidates))
        candidates[mIndex].Include = on;
    popup->OnListItemIncludeToggled(on);
}

void PopupRuneAutoMix::Describe(Members<PopupRuneAutoMix>& m)
{
    m.Base<WindowBase>().Field(NAMED(scrollView)).Field(NAMED(totalCostText)).Field(NAMED(windowTitleText));
    m.Field(NAMED(topWarningMessage)).Action(NAMED(OnClickConfirm)).Action(NAMED(Close));
}

std::vector<RuneMixCandidate>& PopupRuneAutoMix::Candidates()
{
    // Returns a reference to the list's own data, so a change made through it counts in the next
    // cost and the next confirmation.
    return scrollView->CellData();
}

WindowResult<> PopupRuneAutoMix::Open()
{
    // Upgrading takes precedence; mixing is offered only when no upgradable rune is found.
    return ItemDataExtensions::HasUpgradableRune(User().Items) ? OpenAutoUpgrade() : OpenAutoMixable();
}

WindowResult<> PopupRuneAutoMix::OpenAutoUpgrade()
{
    _autoMode = RuneAutoMode::Upgrade;
    std::vector<RuneMixCandidate> candidates;
    for (const auto& stack : FreeStacks())
        if (stack->Count >= ItemDataExtensions::kProcessingCopies)
        {
            RuneMixCandidate candidate;
            // All four slots hold the same stack, so the request and the cost can read slot 0
            // alone, and the cell sees equal materials and shows the next level. A stack gets one
            // candidate however many copies it has.
            candidate.ItemIds.fill(stack->ID);
            candidate.Materials.fill(stack->ProtoID);
            candidates.push_back(candidate);
        }
    return Show(std::move(candidates), kTextAutoUpgrade, kTextUpgradeWarning);
}

WindowResult<> PopupRuneAutoMix::OpenAutoMixable()
{
    _autoMode = RuneAutoMode::Mix;
    std::vector<RuneMixCandidate> candidates;
    const std::vector<Shared<ItemData>> stacks = FreeStacks();
    // Each pass handles one level and then jumps to the first stack of the next, so a candidate
    // never mixes levels.
    for (auto group = stacks.begin(); group != stacks.end();)
    {
        const int level = LevelOf(**group);
        const auto end = std::find_if(group, stacks.end(), [&](const auto& item) { return LevelOf(*item) != level; });
        // Stacks are spread out into one entry per copy, so a draw can combine runes from
        // different stacks. Stacks of 3 and 2 give five entries.
        std::vector<std::pair<uint64_t, int>> copies;
        for (auto stack = group; stack != end; ++stack)
            for (int copy = 0; copy < (*stack)->Count; ++copy)
                copies.emplace_back((*stack)->ID, (*stack)->ProtoID);
        // Rounds down to a multiple of four: 11 copies give 8 drawn, making two candidates, and 3
        // copies give none.
        const int drawn = static_cast<int>(copies.size()) / 4 * 4;
        if (const auto picked = GenericEnumerableExtensions::RandomValues(copies, drawn))
            for (size_t first = 0; first + 4 <= picked->size(); first += 4)
            {
                RuneMixCandidate candidate;
                for (size_t slot = 0; slot < 4; ++slot)
                {
                    candidate.ItemIds[slot] = (*picked)[first + slot].first;
                    candidate.Materials[slot] = (*picked)[first + slot].second;
                }
                candidates.push_back(candidate);
            }
        group = end;
    }
    return Show(std::move(candidates), kTextAutoMix, kTextMixWarning);
}

WindowResult<> PopupRuneAutoMix::Show(std::vector<RuneMixCandidate> candidates, int title, int warning)
{
    const WindowResult<> result = OpenWindow();
    scrollView->SetCellData(std::move(candidates));
    // Needs the new cell data and _autoMode in place, as it reads both.
    CalculateTotalCost();
    windowTitleText->SetTextId(title);
    topWarningMessage->SetTextId(warning);
    return result;
}

// Refreshes the cost label as well as returning the sum, so toggling a row calls it just for the
// label. The sum is kept in 64 bits and the label shows it in full; only the returned value is
// capped at the largest int.
int PopupRuneAutoMix::CalculateTotalCost()
{
    const auto& table = _autoMode == RuneAutoMode::Upgrade ? Settings().RuneUpgradeCost : Settings().RuneMixCost;
    int64_t total = 0;
    for (const RuneMixCandidate& candidate : scrollView->CellData())
        if (candidate.Include)
            if (const auto rune = DataManager::Items().rune.Find(candidate.Materials[0]))
                total += CostAt(table, rune->Level);
    totalCostText->SetText(InterfaceUtility::FormatCurrency(total));
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

void PopupRuneAutoMix::OnClickConfirm()
{
    // The cost is summed again here, so the check matches the rows included at this moment.
    if (User().Gold < CalculateTotalCost())
        return ToastManager::Show(kTextShortOfGold, kToastSeconds);
    Start(_autoMode == RuneAutoMode::Upgrade ? CoWaitForUpgradeRune() : CoWaitForMixRune());
}

Routine PopupRuneAutoMix::CoWaitForUpgradeRune()
{
    std::vector<ItemRepresentation> obtained;
    {
        // Held across all the requests and released at the end of this block, before the reward
        // popup waits for an answer.
        const ScopeGuard lock = ScopedLock();
        // Loops over a copy, because the coroutine suspends at each request and the list's own
        // data could change meanwhile.
        for (const RuneMixCandidate candidate : std::vector(scrollView->CellData()))
        {
            if (!candidate.Include)
                continue;
            const OrderedMap<uint64_t, int> sent{{candidate.ItemIds[0], ItemDataExtensions::kProcessingCopies}};
            const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneUpgradeRequest{{sent}});
            co_await request;
            // A failed upgrade ends the run, yet runes made before it are still shown below.
            if (!request.IsSucceeded())
                break;
            // Applied only after success and with the same map that was sent, so local items
            // change by what was requested.
            ItemDataExtensions::ApplyProcessing(request.Result(), sent);
            if (const auto& made = request.Result().ResultItem)
                obtained.push_back(ItemRepresentation::Prototype(made->ProtoID, made->GetCount));
        }
    }
    co_await CoShowObtained(std::move(obtained));
}

Routine PopupRuneAutoMix::CoWaitForMixRune()
{
    std::vector<ItemRepresentation> obtained;
    {
        const ScopeGuard lock = ScopedLock();
        for (const RuneMixCandidate candidate : std::vector(scrollView->CellData()))
        {
            if (!candidate.Include)
                continue;
            OrderedMap<uint64_t, int> sent;
            // Counts the copies taken from each stack, as one stack may fill several slots. IDs 5,
            // 5, 8, 5 become 5 with three copies and 8 with one.
            for (const uint64_t id : candidate.ItemIds)
                ++sent[id];
            const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneMixRequest{{sent}});
            co_await request;
            // Unlike the upgrade run, a failed mix skips only its own candidate and the rest are
            // still sent.
            if (!request.IsSucceeded())
                continue;
            AnalyticsHelper::LogCustomEvent("Nbuy_combie_rune_user");
            ItemDataExtensions::ApplyProcessing(request.Result(), sent);
            if (const auto& made = request.Result().ResultItem)
                obtained.push_back(ItemRepresentation::Prototype(made->ProtoID, made->GetCount));
        }
    }
    co_await CoShowObtained(std::move(obtained));
}

Routine PopupRuneAutoMix::CoShowObtained(std::vector<ItemRepresentation> obtained)
{
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->OpenReward()
                                          .SetTitle(StringConstants::POPUP_TITLE_NOTICE)
                                          .SetContents(StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
                                          .SetYes(StringConstants::CONFIRM)
                                          .SetRewardItem(std::move(obtained))
                                          .AsyncResult();
    // Waits only for the popup to be answered; the answer itself is not read, and this window
    // closes either way.
    co_await answer;
    Close();
}

// Runs after processing and also when the user backs out. The rune tab's callbacks are optional,
// so each is tested before it is called.
void PopupRuneAutoMix::Close()
{
    if (soulTabRune.RelabelAutoButton)
        soulTabRune.RelabelAutoButton();
    if (soulTabRune.Rebuild)
        soulTabRune.Rebuild(-1);
    RefreshInventory();
    CloseWindow();
}
