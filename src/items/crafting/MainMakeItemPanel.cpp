/*
 * Runs the crafting window, from the choice of a tab to the display of what was made. A tab sets
 * the current type and fills the list with its recipes, a click on a row selects a recipe and
 * resets the count to the minimum, and the count buttons and the input field change it through
 * SetCount. Making sends the recipe and the count to the server, then updates the made counts and
 * the player's items and opens a result popup. The made counts are shared by the limit label, the
 * count checks and the make button, so they must be current before those are refreshed.
 */
#include "items/crafting/MainMakeItemPanel.h"

#include "battle/story/StoryScreens.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MakeItemList.h"
#include "items/crafting/MakeItemParts.h"
#include "items/crafting/MakeItemTabs.h"
#include "items/crafting/PopupMakeItemResult.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "net/NetworkManager.h"
#include "shell/ShellOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(MainMakeItemPanel);

using Enumerations::ItemType;
using Enumerations::MainPanelType;
using Enumerations::MakeItemType;
using ProtoData::RecipeProto;
using namespace OptionalParts;
using namespace MakeItemParts;

namespace
{
constexpr int kTextChance = 1801;
constexpr int kTextMadeToday = 3407;
constexpr int kTextMadeCostume = 3448;
// The highest chance that is still announced: an accessory with 99 percent shows its chance, and
// one with 100 shows none.
constexpr int kSureChance = 99;

// Accepts text only if all of it is one number that fits an int. "12" gives 12, while "12a", an
// empty text or a number that is too large gives nothing. "-3" is read as -3 and is left to the
// caller to refuse.
std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Ref<PopupMakeItemResultSingle> SingleResult()
{
    return GrowthPopup<PopupMakeItemResultSingle>("PopupMakeItemResultSingle");
}

Ref<PopupMakeItemResultMultiple> MultipleResult()
{
    return GrowthPopup<PopupMakeItemResultMultiple>("PopupMakeItemResultMultiple");
}
} // namespace

void MainMakeItemPanel::Describe(Members<MainMakeItemPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mInputField_ItemCount)).Field(NAMED(mText_Gold));
    m.Field(NAMED(mButton_Production)).Field(NAMED(mTabGroup)).Field(NAMED(mItemInfo)).Field(NAMED(mMaterialInfo));
    // The tutorial object and the limit label are optional, so mLimitCnt is tested before its text
    // is set.
    m.Field(NAMED(mBottomButtons)).Optional(NAMED(mObj_TutorialInfo)).Optional(NAMED(mLimitCnt));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickPlus));
    m.Action(NAMED(OnClickMin)).Action(NAMED(OnClickMax)).Action(NAMED(OnEndEditInputField)).Action(NAMED(OnClickMake));
    m.Action(NAMED(OnClickTutorial)).Action(NAMED(OnBackButton));
}

WindowResult<> MainMakeItemPanel::OpenPanel(int tabIndex)
{
    const WindowResult<> result = OpenWindow();
    OnToRoot = [this] { return Close(); };
    // Compares the references themselves, which works because the rows and the selection come from
    // the same recipe table.
    mScrollView->IsSelectedFunc = [this](const RecipeRef& recipe) { return recipe == mLastSelectRecipeData ? 1 : 0; };
    // The tab is set without its callback and the handler is called by hand, so the list is filled
    // exactly once, even if that tab was already selected.
    mTabGroup->SelectTabWithoutCallback(tabIndex);
    OnValueChangedTab(tabIndex);
    return result;
}

// The first-open flag is cleared and saved only after the help has ended, so help that was cut
// short does not count as seen.
Routine MainMakeItemPanel::CoWaitTutorial()
{
    co_await StoryScreens::HelpOpener(Enumerations::HelpTutorialType::FirstOpenMakeItem);
    Show(mObj_TutorialInfo, true);
    GameInstance::TutorialSave().IsOpenFirstMakeItem = false;
    GameInstance::SaveLocalSaveGames();
}

void MainMakeItemPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Subscribed here and not in OpenPanel, which runs at each opening and would add another
    // handler every time.
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

// Hides the canvas and finishes the result, which releases whoever waits on the opening. This is
// the way out for a return to the root; the back button goes through CloseWindow instead.
bool MainMakeItemPanel::Close()
{
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainMakeItemPanel::OnBackButton()
{
    CloseWindow();
}

void MainMakeItemPanel::OnValueChangedTab(int tabIndex)
{
    // The index is taken as the type without a table between them, so the order of the tabs must
    // match the values of MakeItemType.
    currentType = static_cast<MakeItemType>(tabIndex);
    Start(CheckEventItem());
}

Routine MainMakeItemPanel::CheckEventItem()
{
    // The event tab asks for its limits before it lists anything, because the label and the button
    // of the first recipe need the made counts.
    if (currentType == MakeItemType::Event)
    {
        const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::MakeItemLimitRequest{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        // The server's list replaces the local one, including whatever CoWaitForMake had added to
        // it.
        mEventMakeLimitItems = request.Result().EventLimitList;
    }
    std::vector<RecipeRef> recipes;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->ProductionType == currentType)
            recipes.push_back(recipe);
    // A stable sort keeps recipes with an equal Sort in the order of the table.
    std::ranges::stable_sort(recipes, {}, [](const RecipeRef& recipe) { return recipe->Sort; });
    mScrollView->SetCellData(std::move(recipes));
    // Selects the first recipe, or, when the tab has none, clears the details and hides the bottom
    // buttons.
    OnClickCell(0);
}

// A missing list and a missing entry both count as nothing made yet.
int MainMakeItemPanel::MadeCountOf(
    const std::optional<std::vector<NetworkMessages::MakeItemLimitResponse::MakeLimitList>>& list, int resultId)
{
    if (!list)
        return 0;
    const auto entry = std::ranges::find(*list, static_cast<uint64_t>(resultId),
                                         &NetworkMessages::MakeItemLimitResponse::MakeLimitList::protoId);
    return entry != list->end() ? entry->Count : 0;
}

int MainMakeItemPanel::CurrentMakeCount() const
{
    // Counts are kept by the item that is made and not by the recipe, so two recipes with the same
    // result share one count.
    return mLastSelectRecipeData ? MadeCountOf(mEventMakeLimitItems, mLastSelectRecipeData->ResultItemId) : 0;
}

int MainMakeItemPanel::LargestCount() const
{
    return currentType == MakeItemType::Etc ? MAX_CONSUMEABLE_ITEM_COUNT : MAX_EQUIP_ITEM_COUNT;
}

void MainMakeItemPanel::OnClickCell(int index)
{
    const auto& recipes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(recipes))
    {
        mItemInfo->Open(nullptr, 0);
        mMaterialInfo->Open(nullptr, nullptr, 0);
        mBottomButtons->SetActive(false);
        return;
    }
    mBottomButtons->SetActive(true);
    // Remembered so that CoWaitForMake can select the same row again after making.
    mClickIdx = index;
    // Shown for the event tab here; the accessory branch below turns the same label on for its
    // chance.
    Show(mLimitCnt, currentType == MakeItemType::Event);
    mLastSelectRecipeData = recipes[index];
    const RecipeProto& recipe = *mLastSelectRecipeData;
    if (currentType == MakeItemType::Accessory && recipe.MakePercent <= kSureChance && mLimitCnt)
    {
        Show(mLimitCnt, true);
        mLimitCnt->SetText(StringTable::GetFormatString(kTextChance, {{"PCT", recipe.MakePercent}}));
    }
    // The result may have no prototype, which is why the costume test below checks it first.
    const auto result = DataManager::Items().Find(recipe.ResultItemId);
    if (currentType == MakeItemType::Event && mEventMakeLimitItems && mLimitCnt)
    {
        const int made = CurrentMakeCount();
        const bool costume = result && result->eType == ItemType::COSTUME;
        // A limit below 1 means that there is none, and the label stays empty. With a limit of 5
        // and 2 made, the text receives 2 and 5, in that order.
        mLimitCnt->SetText(recipe.MakeLimitCnt < 1
                               ? std::string()
                               : StringTable::GetFormatString(costume ? kTextMadeCostume : kTextMadeToday,
                                                              std::vector<FormatArgument>{made, recipe.MakeLimitCnt}));
    }
    mScrollView->UpdateSelection();
    mItemInfo->Open(result, recipe.ResultCount);
    mMaterialInfo->Open(result, mLastSelectRecipeData, 1);
    // Each selection starts again from the minimum. The count has to be set before
    // UpdateMakeButton, which tests whether that many can be made.
    mItemCount = MIN_ITEM_COUNT;
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    GoldUpdate(mItemCount);
    UpdateMakeButton();
}

void MainMakeItemPanel::UpdateMakeButton()
{
    if (!mLastSelectRecipeData)
        return;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    // True once the event limit is used up: with a limit of 5 and 5 made, the button is off
    // whatever the player holds.
    const bool spent =
        currentType == MakeItemType::Event && recipe.MakeLimitCnt > 0 && CurrentMakeCount() >= recipe.MakeLimitCnt;
    mButton_Production->Interactable = !spent && CheckItemAndMoney(mItemCount);
}

bool MainMakeItemPanel::CheckItemAndMoney(int count) const
{
    // A count of 0 is let through here because OnEndEditInputField raises it to the minimum
    // afterwards.
    if (!mLastSelectRecipeData || count < 0)
        return false;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    // Widened before the multiplication: 3000 makes at 1,000,000 gold come to 3,000,000,000, which
    // does not fit in 32 bits.
    if (User().Gold < static_cast<int64_t>(count) * recipe.Gold)
        return false;
    for (const auto& place : recipe.NeedItems)
        if (!MakeItemMaterialInfo::CheckItems(place, count))
            return false;
    // Without a limit any count passes. With a limit of 5 and 3 made, a count of 2 passes since 5
    // >= 5, and a count of 3 does not.
    return recipe.MakeLimitCnt < 1 || recipe.MakeLimitCnt >= count + CurrentMakeCount();
}

// Sets the count and redraws what depends on it: the materials, the input field and the gold. It
// needs a selected recipe, and it neither clamps nor checks the count, so callers do both first.
// The make button is not updated here.
void MainMakeItemPanel::SetCount(int count)
{
    mItemCount = count;
    mMaterialInfo->Open(DataManager::Items().Find(mLastSelectRecipeData->ResultItemId), mLastSelectRecipeData,
                        mItemCount);
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    GoldUpdate(mItemCount);
}

void MainMakeItemPanel::OnClickPlus()
{
    // Tests the count after the step, so the button stops at the last count that the gold, the
    // materials and the limit allow. The largest count is applied separately below.
    if (!mLastSelectRecipeData || !CheckItemAndMoney(mItemCount + 1))
        return;
    SetCount(std::min(mItemCount + 1, LargestCount()));
}

void MainMakeItemPanel::OnClickMinus()
{
    // At the minimum the count stays where it is instead of falling to 0.
    if (!mLastSelectRecipeData || !CheckItemAndMoney(std::max(mItemCount - 1, MIN_ITEM_COUNT)))
        return;
    SetCount(std::max(mItemCount - 1, MIN_ITEM_COUNT));
}

void MainMakeItemPanel::OnClickMin()
{
    if (!mLastSelectRecipeData)
        return;
    SetCount(MIN_ITEM_COUNT);
}

void MainMakeItemPanel::OnClickMax()
{
    if (!mLastSelectRecipeData)
        return;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    // The starting point for the search; the gold is weighed in the loop below.
    const int limit = MakeItemTabMaterialInfo::ReturnMaxItems(recipe, currentType, CurrentMakeCount());
    int count = limit;
    // Counts down to the first number that costs less than the gold held. With a limit of 10, a
    // price of 300 and 1000 gold, 10 down to 4 cost 1200 or more, and 3 costs 900, so 3 is taken.
    for (int n = limit; n >= 0; --n)
        if (static_cast<int64_t>(n) * recipe.Gold < User().Gold)
        {
            count = n;
            break;
        }
    // A count is always at least one: the limit reached or no gold leaves one.
    SetCount(std::clamp(count, MIN_ITEM_COUNT, LargestCount()));
}

void MainMakeItemPanel::OnEndEditInputField(std::string text)
{
    if (!mLastSelectRecipeData)
        return;
    // A count that is typed as 0 makes once; one that cannot be read, or is negative, is not taken.
    const std::optional<int> typed = ReadWholeNumber(text);
    // The typed number is checked before it is clamped. If it is refused, setting the former count
    // again puts that count back into the field.
    if (typed && CheckItemAndMoney(*typed))
        SetCount(std::clamp(*typed, MIN_ITEM_COUNT, LargestCount()));
    else
        SetCount(mItemCount);
}

void MainMakeItemPanel::GoldUpdate(int count)
{
    // Without a recipe the cost shown is 0.
    const int64_t gold = mLastSelectRecipeData ? static_cast<int64_t>(count) * mLastSelectRecipeData->Gold : 0;
    mText_Gold->SetText(InterfaceUtility::FormatCurrency(gold));
    mText_Gold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, static_cast<int>(gold)));
}

Routine MainMakeItemPanel::CoWaitForMake()
{
    // Copied before the wait, since the player can select another recipe, count or tab while the
    // request is under way.
    const RecipeRef recipe = mLastSelectRecipeData;
    const int makes = mItemCount;
    const MakeItemType tab = currentType;
    if (!recipe)
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::MakeItemRequest{.MakeId = recipe->ID, .MakeCount = makes});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();

    // Each record adds the make count to its own prototype's entry, and card pieces to the recipe's result.
    if (!mEventMakeLimitItems)
        mEventMakeLimitItems.emplace();
    // A prototype without an entry gets one, so that MadeCountOf finds it at the next check.
    const auto addMade = [this, makes](int protoId) {
        auto& list = *mEventMakeLimitItems;
        const auto entry = std::ranges::find(list, static_cast<uint64_t>(protoId),
                                             &NetworkMessages::MakeItemLimitResponse::MakeLimitList::protoId);
        if (entry != list.end())
            entry->Count += makes;
        else
            list.push_back({.protoId = static_cast<uint64_t>(protoId), .Count = makes});
    };
    for (const auto& record : answer.ResultItems)
        if (record.Item)
            addMade(record.Item->ProtoID);
    if (answer.ModifiedCardPieces.GetCount > 0)
        addMade(recipe->ResultItemId);

    answer.ShowItemsApply();
    // SetCount and UpdateMakeButton read the gold, the materials and the made counts, so they
    // follow the steps that change them.
    SetCount(MIN_ITEM_COUNT);
    UpdateMakeButton();
    // Only a successful record with a real id is stored among the player's items. A failed record
    // may still carry an item, which the result popup uses.
    for (const auto& record : answer.ResultItems)
        if (record.Result && record.Item && record.Item->ID != 0)
            User().UpdateItem(record.Item->ID, record.Item);
    // The inventory panel is reached through the hub, so the hub is checked first. The refresh
    // follows the update of the items, or it would list the old ones.
    if (ShellOpeners::HasHub())
        if (const auto inventory = ItemOpeners::InventoryPanel())
            inventory->RefreshItems();

    // A tab that is not in this table, such as the event tab, logs nothing.
    static const std::map<MakeItemType, std::string> kEvents = {{MakeItemType::Weapon, "Nitem_craft_wp_user"},
                                                                {MakeItemType::Accessory, "Nitem_craft_acs_user"},
                                                                {MakeItemType::Rune, "Nitem_craft_rune_user"},
                                                                {MakeItemType::SkillBook, "Nitem_craft_skill_user"},
                                                                {MakeItemType::Etc, "Nitem_craft_other_user"}};
    if (const auto event = kEvents.find(tab); event != kEvents.end())
        AnalyticsHelper::LogCustomEvent(event->second);

    // No item records means that the answer is about card pieces, perhaps with a soul, which is
    // presented after the pieces.
    if (answer.ResultItems.empty())
    {
        co_await SingleResult()->Open(tab, answer.ModifiedCardPieces);
        if (answer.ReceivedSouls && answer.ReceivedSouls->ProtoID >= 1)
            co_await PopupManager::NewSoulOpener(answer.ReceivedSouls);
        // Selecting the row again brings its made count, materials and button up to date after the
        // popup has closed.
        OnClickCell(mClickIdx);
        co_return;
    }
    if (answer.ResultItems.size() == 1)
    {
        // The event and other tabs count neither a success nor a failure.
        const auto& record = answer.ResultItems.front();
        // A failed accessory gives 0 successes and 1 failure, a finished weapon gives 1 and 0, and
        // an event item gives 0 and 0 either way.
        const bool counted = tab != MakeItemType::Event && tab != MakeItemType::Etc;
        const int success = counted && record.Result ? 1 : 0;
        const int failure = counted && !record.Result ? 1 : 0;
        co_await SingleResult()->Open(tab, record.Item, record.Result, success, failure, 1);
        OnClickCell(mClickIdx);
        co_return;
    }
    // This popup is not waited for, so the row behind it is refreshed while it is still open.
    MultipleResult()->Open(answer, tab);
    OnClickCell(mClickIdx);
}
