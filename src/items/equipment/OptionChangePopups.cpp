/*
 * Runs the popup that rolls an item's options again and the popup that shows the outcome. The
 * player fills one material slot with a ticket or a spare piece and may fill a second with the
 * special material. The roll coroutine then sends the request, merges the answer and opens the
 * result popup, whose bool answer either brings the first popup back for another roll or closes
 * it. Stored records are replaced by changed copies, so choices are compared and read again by id.
 * Lock toggles run their own coroutines, and one flag mutes toggle events while the code itself is
 * working on them.
 */
#include "items/equipment/OptionChangePopups.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "items/equipment/GrowthPopups.h"
#include "items/widgets/ItemInfoPanels.h"
#include "items/widgets/ItemPropertySlot.h"
#include "items/widgets/ItemScrollView.h"
#include "items/widgets/PropertyListCell.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "store/StoreOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/DialogBase.h"
#include "ui/window/UIAnimation.h"

using Enumerations::EquipmentItemType;
using Enumerations::ItemPropertyType;
using namespace OptionalParts;

REGISTER_COMPONENT(PopupItemOptionChangeListCell);
REGISTER_COMPONENT(PopupItemOptionChangeResult);
REGISTER_COMPONENT(PopupItemOptionChange);

namespace
{
constexpr int kTextSpendSparePiece = 700100;
constexpr int kTextNoTicketGoToStore = 700236;
constexpr int kTextChooseTicket = 700237;
constexpr int kTextNoLockTicket = 700224;
constexpr int kTextAskLock = StringConstants::OPTION_CHANGE_LOCK;
constexpr int kTextAskUnlock = StringConstants::OPTION_CHANGE_UNLOCK;
constexpr int kTextTooFewSpecial = 700310;
// Splits an item's property list: places below this number are the random properties, and places
// from it onwards belong to the tier-four page.
constexpr size_t kRandomPlaces = ProtoData::ItemPropertyProto::MAX_COUNT;

UserData& User()
{
    return *DataManager::UserData();
}

bool IsWorldData()
{
    return DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD;
}

bool IsEquipment(const ItemData& item)
{
    return item.ProtoIs<ProtoData::EquipmentItemProto>();
}

// The item map is keyed by the stack's own id, so one prototype can own several entries and all of
// them are added up. Stacks of 3 and 4 give 7; a prototype that is not owned gives 0.
int OwnedCountOf(int protoId)
{
    int count = 0;
    for (const auto& [id, owned] : User().Items)
        if (owned->ProtoID == protoId)
            count += owned->Count;
    return count;
}

// The special material's prototype and how many of it one change takes; no prototype when the setting has none.
std::pair<std::optional<float>, int> SpecialMaterial()
{
    const std::vector<float>& setting = DataManager::GameSettings().OptionChangeGet5StarUp;
    if (setting.empty())
        return {std::nullopt, 0};
    // The first entry is the prototype and the second the count, which falls back to 1 when it is
    // left out. A setting of {500, 3} asks for three pieces of prototype 500, and {500} asks for
    // one.
    return {setting[0], setting.size() > 1 ? static_cast<int>(setting[1]) : 1};
}

bool IsSpecialMaterial(const ItemData& item)
{
    const auto special = SpecialMaterial().first;
    // The setting holds floats, so the id is cast to float as well and both sides are rounded
    // alike before they are compared.
    return special && static_cast<float>(item.ProtoID) == *special;
}

// The piece itself and anything a soul is wearing never count as spares. Tier, grade and subtype
// must match, while the class matters only for weapons: armour of another class can still pay.
// Items that are not equipment have no such prototype and give false.
bool IsSpareOf(const ItemData& item, const ItemData& other)
{
    const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
    const auto otherProto = other.ProtoAs<ProtoData::EquipmentItemProto>();
    return proto && otherProto && other.ID != item.ID && other.EquippedSoulID == 0 && otherProto->Tier == proto->Tier &&
           other.Grade == item.Grade && otherProto->eSubType == proto->eSubType &&
           (proto->eSubType != EquipmentItemType::WEAPON || otherProto->eClassType == proto->eClassType);
}

// An empty place has no table value: it counts as 0.
float ValueOf(ItemData::Property& property)
{
    // The parameter is not const because Value() may lower the property's level. Read Level after
    // this call where the two are shown together.
    return property.Type == ItemPropertyType::None ? 0.f : property.Value();
}
} // namespace

namespace ItemOpeners
{
WindowResult<> OpenOptionChange(const Shared<ItemData>& item)
{
    return GrowthPopup<PopupItemOptionChange>("PopupItemOptionChange")->Open(item);
}
} // namespace ItemOpeners

void PopupItemOptionChangeListCell::Describe(Members<PopupItemOptionChangeListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mItemSlot)).Field(NAMED(mSelectedMark));
}

void PopupItemOptionChangeListCell::UpdateContent(const Shared<ItemData>& item)
{
    // The test compares pointers, not ids. A changed item arrives as a new record, so it passes
    // and is drawn again, while the same record costs nothing. OnDisable clears the pointer so
    // that a reused cell draws afresh.
    if (item == mItemData)
        return;
    mItemData = item;
    // Equipment shows its tier, class, grade and enchant level; anything else its count.
    mItemSlot->SetupItemData(item);
}

void PopupItemOptionChangeListCell::OnSelectionUpdate(int selected)
{
    // The number comes from the IsSelectedFunc that the popup sets in OnCreate, which gives 1 for
    // the chosen material and 0 otherwise.
    mSelectedMark->SetActive(selected == 1);
}

void PopupItemOptionChangeResult::Describe(Members<PopupItemOptionChangeResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSlotItem)).Field(NAMED(mInfo)).Optional(NAMED(mTitleTextObject));
    m.Field(NAMED(mAfterPropertySlots)).Action(NAMED(OnClickRetry)).Action(NAMED(Close));
}

// Sets the old item in the info panel and the new one in the slot and the lines, comparing the two
// place by place. The handle is returned at once; its answer arrives when Finish closes the
// window.
WindowResult<bool> PopupItemOptionChangeResult::Open(const Shared<ItemData>& before, const Shared<ItemData>& after)
{
    const WindowResult<bool> result = OpenWindowAnimated();
    Show(mTitleTextObject, true);
    mSlotItem->SetupItemData(after);
    mInfo->SetItemInfo(before);
    for (size_t line = 0; line < mAfterPropertySlots.size(); ++line)
    {
        const bool filled = line < after->Properties.size() && after->Properties[line].Type != ItemPropertyType::None;
        Show(mAfterPropertySlots[line], filled);
        if (!filled)
            continue;
        ItemData::Property& now = after->Properties[line];
        // Stands in for the old property when the earlier record had fewer places, so the old list
        // is not read past its end.
        ItemData::Property empty;
        ItemData::Property& old = line < before->Properties.size() ? before->Properties[line] : empty;
        // Taken before now.Level is read below, because working out the value may lower that
        // level.
        const float nowValue = ValueOf(now);
        mAfterPropertySlots[line]->Setup(now.Type, nowValue, now.Level);
        mAfterPropertySlots[line]->SetupChangeOption({old.Type, now.Type}, {ValueOf(old), nowValue},
                                                     {old.Level, now.Level});
    }
    return result;
}

// Both ways out of the popup end here. The value is what CoOptionChange waits for: true returns to
// the first popup for another roll, false closes that one too.
void PopupItemOptionChangeResult::Finish(bool again)
{
    Show(mTitleTextObject, false);
    CloseWindow(again);
}

void PopupItemOptionChange::Describe(Members<PopupItemOptionChange>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mEffectAnimationRoot)).Field(NAMED(mChangeSlotItem));
    m.Field(NAMED(mMaterialSlotItem)).Field(NAMED(mMaterialSlotItem2)).Field(NAMED(mScrollView));
    m.Field(NAMED(mPropertyScrollView)).Field(NAMED(mText_OptionLockTicket)).Field(NAMED(mPropertiesSlots));
    m.Field(NAMED(mPropertiesSlots2)).Field(NAMED(mToggle_Lock)).Field(NAMED(mTabGroup)).Field(NAMED(mTabContents));
    m.Field(NAMED(mText_Empty)).Field(NAMED(m_TabGroup)).Optional(NAMED(mText_NoTierFour));
    m.Action(NAMED(OnClickCell)).Action(NAMED(OnClickOptionChange)).Action(NAMED(OnclickedMatrial));
    m.Action(NAMED(OnclickedMatrial2)).Action(NAMED(OnValueChangedLock_1)).Action(NAMED(OnValueChangedLock_2));
    m.Action(NAMED(OnValueChangedLock_3)).Action(NAMED(OnValueChangedLock_4)).Action(NAMED(OnChangeTab));
    m.Action(NAMED(OnValueChangeOption)).Action(NAMED(Close));
}

void PopupItemOptionChange::OnCreate()
{
    PopupWindow<>::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) {
        // Matching by id keeps the mark on the right cell after the record has been replaced. Only
        // the ticket or spare piece is marked; the special material shows in its own slot instead.
        return mLastSelectedData && item && item->ID == mLastSelectedData->ID ? 1 : 0;
    };
}

std::vector<Shared<ItemData>> PopupItemOptionChange::Materials(const ItemData& item)
{
    // Two lists keep tickets and the special material ahead of the spare pieces, whatever their
    // order in the item map. Within each list the map's order stays.
    std::vector<Shared<ItemData>> consumables;
    std::vector<Shared<ItemData>> spares;
    for (const auto& [id, owned] : User().Items)
    {
        if (owned->Count < 1)
            continue;
        if (IsSpecialMaterial(*owned) || owned->ProtoID == OPTION_TICKET_ID)
            consumables.push_back(owned);
        else if (IsSpareOf(item, *owned))
            spares.push_back(owned);
    }
    consumables.insert(consumables.end(), spares.begin(), spares.end());
    return consumables;
}

// The property table is picked by the item's grade and then filtered to the types whose roll
// chance for this equipment is above 0. Something that is not equipment, or a grade without a
// table, gives an empty list.
std::vector<ItemPropertyType> PopupItemOptionChange::RollableTypes(const ItemData& item)
{
    std::vector<ItemPropertyType> types;
    const auto equipment = item.ProtoAs<ProtoData::EquipmentItemProto>();
    const auto* properties = equipment ? FindValue(DataManager::ItemProperties(), item.Grade) : nullptr;
    if (!properties)
        return types;
    for (const auto [type, property] : *properties)
        if (property->RollChance(*equipment) > 0)
            types.push_back(type);
    return types;
}

WindowResult<> PopupItemOptionChange::Open(const Shared<ItemData>& item)
{
    // Set before the tab calls, since OnValueChangeOption draws from this member and returns
    // without drawing while it is null.
    mChangeItem = item;
    const WindowResult<> result = OpenWindow();
    m_TabGroup->SelectTab(0);
    OnValueChangeOption(0);
    Refresh(item);
    _recvToggleEvent = true;
    return result;
}

// Draws the whole popup again for the given record and goes back to the first page. The two chosen
// materials are read but not changed, so a caller that wants them different sets them before
// calling.
void PopupItemOptionChange::Refresh(const Shared<ItemData>& item)
{
    mChangeItem = item;
    m_TabGroup->SelectTab(0);
    mText_Empty->SetActive(false);

    // Toggle events are ignored while the locks are being drawn; otherwise showing a locked
    // property could start a lock request.
    _recvToggleEvent = false;
    // Locks show only with world data, and a toggle without a property at its place is switched
    // off.
    for (size_t place = 0; place < mToggle_Lock.size(); ++place)
        mToggle_Lock[place]->SetOnSilently(IsWorldData() && place < item->Properties.size() &&
                                           item->Properties[place].IsLocked);
    _recvToggleEvent = true;

    mChangeSlotItem->SetupItemData(item);
    ShowMaterialSlot(*mMaterialSlotItem, mLastSelectedData);
    ShowMaterialSlot(*mMaterialSlotItem2, mLastMatrialSelectedData);
    UpdateLockTicketCount();

    std::vector<Shared<ItemData>> materials = Materials(*item);
    // The emptiness has to be tested before the next line moves the list away.
    mText_Empty->SetActive(materials.empty());
    mScrollView->SetCellData(std::move(materials));

    OnValueChangeOption(0);

    std::vector<PropertyOfItem> rollable;
    for (const ItemPropertyType type : RollableTypes(*item))
        rollable.push_back({item, type});
    mPropertyScrollView->SetCellData(std::move(rollable));

    // The tab is selected without its callback and the handler is called by hand, so the content
    // opens and both lists reload once, with the cell data set above.
    mTabGroup->SelectTabWithoutCallback(0);
    OnChangeTab(0);
}

void PopupItemOptionChange::ShowMaterialSlot(ItemSlot& slot, const Shared<ItemData>& choice)
{
    // An empty choice hides the icon and leaves the rest of the slot as it was.
    slot.OnIconRoot(choice != nullptr);
    if (!choice)
        return;
    // A spare piece shows its own record, with its grade and enchant level. Anything else shows as
    // a single piece of its prototype, so a stack of 30 tickets appears as 1.
    if (IsEquipment(*choice))
        slot.SetupItemData(choice);
    else
        slot.SetupProtoItem(choice->ProtoID, 1);
}

void PopupItemOptionChange::UpdateLockTicketCount()
{
    // The count is kept as well as shown: CoLockOption tests this member before it asks to lock.
    // Call this again after anything that can change the number of lock tickets.
    mOptionLockItemCount = OwnedCountOf(OPTION_LOCK_ID);
    mText_OptionLockTicket->SetText(InterfaceUtility::FormatCurrency(mOptionLockItemCount));
}

void PopupItemOptionChange::ShowRandomProperties()
{
    for (size_t line = 0; line < mPropertiesSlots.size(); ++line)
    {
        // A line needs a random place that exists and is not empty. Its lock toggle follows it, so
        // an empty place offers nothing to lock.
        const bool filled = line < kRandomPlaces && line < mChangeItem->Properties.size() &&
                            mChangeItem->Properties[line].Type != ItemPropertyType::None;
        Show(mPropertiesSlots[line], filled);
        if (line < mToggle_Lock.size())
            Show(mToggle_Lock[line], filled);
        if (filled)
        {
            ItemData::Property& property = mChangeItem->Properties[line];
            const float value = property.Value(); // May lower the level.
            mPropertiesSlots[line]->Setup(property.Type, value, property.Level);
        }
    }
}

// Page 0 shows the random properties with their locks; any other index shows the tier-four
// properties. Each branch also hides what the other one shows, as both share the same window.
void PopupItemOptionChange::OnValueChangeOption(int index)
{
    if (!mChangeItem)
        return;
    if (index == 0)
    {
        ShowRandomProperties();
        for (const Ref<ItemPropertySlot>& line : mPropertiesSlots2)
            Show(line, false);
        Show(mText_NoTierFour, false);
        return;
    }
    // Everything is hidden first because the loop below only switches lines on and skips empty
    // places.
    for (size_t line = 0; line < mPropertiesSlots.size(); ++line)
    {
        Show(mPropertiesSlots[line], false);
        if (line < mToggle_Lock.size())
            Show(mToggle_Lock[line], false);
        if (line < mPropertiesSlots2.size())
            Show(mPropertiesSlots2[line], false);
    }
    bool shown = false;
    for (size_t place = kRandomPlaces; place < mChangeItem->Properties.size(); ++place)
    {
        const size_t line = place - kRandomPlaces;
        const ItemData::Property& property = mChangeItem->Properties[place];
        if (line >= mPropertiesSlots2.size() || property.Type == ItemPropertyType::None)
            continue;
        mPropertiesSlots2[line]->Setup(property.Type, property.ValueT4(), property.Level);
        Show(mPropertiesSlots2[line], true);
        shown = true;
    }
    Show(mText_NoTierFour, !shown);
}

void PopupItemOptionChange::OnChangeTab(int index)
{
    for (size_t content = 0; content < mTabContents.size(); ++content)
    {
        if (static_cast<int>(content) != index)
        {
            mTabContents[content]->Close();
            continue;
        }
        // The chosen content is closed before it is opened, so it opens anew even when it was
        // already showing. Both lists are then reloaded inside the opened content. An index that
        // matches no content just closes them all.
        mTabContents[content]->Close();
        mTabContents[content]->Open();
        mScrollView->ReloadData(true);
        mPropertyScrollView->ReloadData(true);
    }
}

void PopupItemOptionChange::OnClickCell(int index)
{
    const auto& cells = mScrollView->CellData();
    if (index < 0 || index >= static_cast<int>(cells.size()))
        return;
    const Shared<ItemData> candidate = cells[index];
    // The kind of item decides the slot: the special material goes to the second one, and tickets
    // and spare pieces share the first. Choosing in one slot leaves the other alone.
    if (!IsSpecialMaterial(*candidate))
    {
        mLastSelectedData = candidate;
        ShowMaterialSlot(*mMaterialSlotItem, candidate);
    }
    else if (candidate->Count < SpecialMaterial().second)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextTooFewSpecial);
        return;
    }
    else
    {
        mLastMatrialSelectedData = candidate;
        ShowMaterialSlot(*mMaterialSlotItem2, candidate);
    }
    mScrollView->UpdateSelection();
}

void PopupItemOptionChange::OnclickedMatrial()
{
    // Tapping the slot takes the choice back. Refresh then draws it empty and keeps the special
    // material.
    mLastSelectedData = nullptr;
    Refresh(mChangeItem);
}

void PopupItemOptionChange::OnclickedMatrial2()
{
    mLastMatrialSelectedData = nullptr;
    Refresh(mChangeItem);
}

Routine PopupItemOptionChange::CoOptionChange()
{
    // Both choices are copied because the members can change while the coroutine waits; Close, for
    // one, clears them. The request and the steps after it must speak of the same materials.
    const Shared<ItemData> material = mLastSelectedData;
    const Shared<ItemData> special = mLastMatrialSelectedData;
    // A spare piece is asked about first, as the change uses it up. A chosen ticket goes straight
    // to the request.
    if (material && IsEquipment(*material))
    {
        const WindowResult<bool> answer = PopupManager::Instance()
                                              ->Open()
                                              .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextSpendSparePiece)
                                              .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }
    else if (!material)
    {
        // With nothing chosen no request is sent. A player who owns tickets is told to choose one;
        // a player without any is offered the store.
        if (OwnedCountOf(OPTION_TICKET_ID) > 0)
        {
            PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextChooseTicket);
            co_return;
        }
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextNoTicketGoToStore)
                .AsyncResult();
        co_await answer;
        if (answer.Value())
        {
            Close();
            StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::COUNSUMABLE);
        }
        co_return;
    }

    // The window takes no input from the request until its answer has been merged, or has failed.
    const Shared<ItemData> before = mChangeItem;
    // Declared outside the block because the list is needed after the input lock has been released
    // and the result popup opens.
    ItemList items;
    {
        const ScopeGuard lock = ScopedLock();
        const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ItemOptionChangeRequest{
            .ChangeItemID = before->ID, .MaterialID = material->ID, .moonId = special ? special->ID : 0});
        co_await request;
        // Leaving here releases the lock and keeps both choices. The test for an empty list is
        // also what makes items.front() valid further down.
        if (!request.IsSucceeded() || request.Result().list_Items.empty())
            co_return;
        // The effect plays to its end before the answer is merged, so the item data does not
        // change under it. Without an animator the step is skipped.
        if (const Ref<Animator> effect = mEffectAnimationRoot ? mEffectAnimationRoot->Get<Animator>() : nullptr)
            co_await InterfaceExtensionMethods::PlayUIAnimation(*effect, special ? "plus" : "change", false);
        request.Result().Apply();
        items = request.Result().list_Items;
        // A spare piece is used up, though the answer leaves it out; tickets come back with their count.
        if (material->ProtoID != OPTION_TICKET_ID)
            User().RemoveItem(material->ID);
    }

    // The first item of the answer is the changed piece. The earlier record is still held in
    // before, so the result popup can compare the two.
    const Shared<ItemData> after = items.front();
    const WindowResult<bool> retry =
        GrowthPopup<PopupItemOptionChangeResult>("PopupItemOptionChangeResult")->Open(before, after);
    co_await retry;
    if (!retry.Value())
        co_return Close();
    // The ticket's new stack pays for the next roll; with a spare piece, or none left, nothing is chosen.
    const Shared<ItemData> ticket = items.size() > 1 && items[1]->ProtoID == OPTION_TICKET_ID && items[1]->Count > 0
                                        ? User().GetItemData(items[1]->ID)
                                        : nullptr;
    // Replaces the choice that paid for this roll, which would otherwise point to an outdated
    // record or to a piece that is gone.
    mLastSelectedData = ticket;
    // The special stack is read again by id to get its new count. If it is used up, the result is
    // null and the slot is drawn empty.
    if (special)
        mLastMatrialSelectedData = User().GetItemData(special->ID);
    // Prefers the stored record and uses the one from the answer if the store has none under that
    // id.
    Refresh(ValueOr(User().Items, after->ID, after));
}

void PopupItemOptionChange::OnValueChangedLock(int place, bool on)
{
    // Drops events that come from drawing or from a lock or unlock still in progress, so only one
    // such coroutine runs at a time.
    if (!_recvToggleEvent || !IsWorldData() || !mChangeItem)
        return;
    Start(on ? CoLockOption(place) : CoUnlockOption(place));
}

// Writes the flag to a copy and stores that copy, so whoever holds the old record sees no change.
// mChangeItem follows to the new record. If the item is gone or has no such place, nothing
// happens.
void PopupItemOptionChange::SetLockedInUserData(int place, bool locked)
{
    const Shared<ItemData> stored = User().GetItemData(mChangeItem->ID);
    if (!stored || place >= static_cast<int>(stored->Properties.size()))
        return;
    auto changed = stored->Copy();
    changed->Properties[place].IsLocked = locked;
    User().Items[changed->ID] = changed;
    mChangeItem = changed;
}

Routine PopupItemOptionChange::CoLockOption(int place)
{
    _recvToggleEvent = false;
    // The guard turns toggle events back on at every exit, including the early returns and a
    // failed request. Without it one refusal would leave the locks dead until the next Refresh.
    const ScopeGuard unmute([this] { _recvToggleEvent = true; });
    const Ref<Toggle> toggle = mToggle_Lock.at(place);
    if (mOptionLockItemCount < 1)
    {
        // Waits a frame so that the toggle is put back outside the change event that started this
        // coroutine.
        co_await NextFrame();
        toggle->SetOnSilently(false);
        const WindowResult<bool> answer = PopupManager::Instance()
                                              ->Open()
                                              .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextNoLockTicket)
                                              .AsyncResult();
        co_await answer;
        if (answer.Value())
            co_await StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::COUNSUMABLE);
        // The visit to the store may have changed the number of tickets, so it is counted again.
        UpdateLockTicketCount();
        co_return;
    }
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->Open()
                                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextAskLock)
                                          .AsyncResult();
    co_await answer;
    // The player's tap has already switched the toggle on, so a refusal, like a failed request
    // below, has to switch it off again to match the stored lock.
    if (!answer.Value())
    {
        toggle->SetOnSilently(false);
        co_return;
    }
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ItemOptionLockRequest{.ItemID = mChangeItem->ID, .Index = place});
    co_await request;
    if (!request.IsSucceeded())
    {
        toggle->SetOnSilently(false);
        co_return;
    }
    // The answer is merged first, then the lock is written to the stored item, and only then are
    // the tickets counted, so the label shows the merged number.
    request.Result().Apply();
    SetLockedInUserData(place, true);
    UpdateLockTicketCount();
}

// The mirror of CoLockOption without a ticket test: the toggle is already off when this starts, so
// refusal and failure switch it on again.
Routine PopupItemOptionChange::CoUnlockOption(int place)
{
    _recvToggleEvent = false;
    const ScopeGuard unmute([this] { _recvToggleEvent = true; });
    const Ref<Toggle> toggle = mToggle_Lock.at(place);
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->Open()
                                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextAskUnlock)
                                          .AsyncResult();
    co_await answer;
    if (!answer.Value())
    {
        toggle->SetOnSilently(true);
        co_return;
    }
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ItemOptionUnlockRequest{.ItemID = mChangeItem->ID, .Index = place});
    co_await request;
    if (!request.IsSucceeded())
    {
        toggle->SetOnSilently(true);
        co_return;
    }
    SetLockedInUserData(place, false);
}

void PopupItemOptionChange::Close()
{
    // The popup is kept and opened again later, and Open does not reset the choices. Clearing them
    // here keeps one item's materials from showing up for the next.
    mLastSelectedData = nullptr;
    mLastMatrialSelectedData = nullptr;
    CloseWindow();
}
