/*
 * Fills the soul's info page: its equipment, rune and costume slots, level, name, battle power and
 * leader mark, with either an illustration or the model's picture. Open runs RefreshItems, which
 * sets up the slots and then their plus marks, and hands the page's render texture to the shared
 * SoulCharacterViewer, which draws the model into it. A click on a slot switches the parent panel
 * to the matching tab, marks the slot and opens that tab for it. The choice between illustration
 * and model is kept in the stored game save, so it holds from one soul to the next.
 */
#include "souls/panel/SoulTabInfo.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/runtime/Format.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "items/ItemOpeners.h"
#include "items/widgets/EquipSlot.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/panel/SoulPageTabs.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/SlotRules.h"

using Enumerations::CharacterType;
using Enumerations::ItemType;
using namespace OptionalParts;

REGISTER_COMPONENT(SoulTabInfo);
REGISTER_COMPONENT(SoulTabInfoRotater);

namespace
{
constexpr int kTextRuneNotUnlockedByGrade = 700118;
constexpr int kTextRuneNotUnlockedByLevel = 700257;
constexpr float kToastSeconds = 1.0f;
// The model's picture, twice the size that it is shown at on the reference canvas.
constexpr int kModelWidth = 560;
constexpr int kModelHeight = 640;

const UserData& User()
{
    return *DataManager::UserData();
}

// Used for equipment and costumes. Runes are judged by how many of a stack are left over.
bool IsFree(const ItemData& item)
{
    return item.EquippedSoulID == 0;
}

// Fills the [#KEY] places that it knows and leaves the others as they are.
std::string FillPlaces(std::string text, const std::vector<std::pair<std::string, int>>& values)
{
    // With SGRADE as 4, "Grade [#SGRADE]" becomes "Grade 4", and a key that occurs twice is filled
    // twice. The search goes on from the place just filled; the loop ends because a number never
    // contains a place.
    for (const auto& [key, value] : values)
    {
        const std::string place = "[#" + key + "]";
        for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at))
            text.replace(at, place.size(), std::to_string(value));
    }
    return text;
}
} // namespace

void SoulTabInfo::Describe(Members<SoulTabInfo>& m)
{
    m.Base<SoulTabBase>().Field(NAMED(mEquipments)).Field(NAMED(mRunes)).Field(NAMED(mCostumes));
    m.Optional(NAMED(mObj_EquipEffects)).Optional(NAMED(mObj_RuneEffects)).Optional(NAMED(mObj_CostumeEffects));
    m.Field(NAMED(mIllustImage))
        .Field(NAMED(RenderModelImage))
        .Optional(NAMED(mEquipmentTab))
        .Optional(NAMED(mRuneTab));
    m.Optional(NAMED(mCostumeTab)).Field(NAMED(mViewerTabs)).Field(NAMED(mObj_LeaderOff)).Field(NAMED(mObj_LeaderOn));
    m.Field(NAMED(mText_Level)).Field(NAMED(mText_Name)).Field(NAMED(mText_BattlePower));
    m.Action(NAMED(OnItemSlotClick)).Action(NAMED(OnRuneSlotClick)).Action(NAMED(OnCostumeSlotClick));
    m.Action(NAMED(ToggleViewer)).Action(NAMED(OnClickChangedLeader));
}

void SoulTabInfo::OnCreate()
{
    SoulTabBase::OnCreate();
    mParentPanel = GetInParents<MainSoulPanel>();
    // One texture serves both sides: the viewer draws into it and RenderModelImage shows it. It
    // has to exist before Open passes it to the viewer.
    mRenderTexture = std::make_shared<RenderTarget>(kModelWidth, kModelHeight);
    RenderModelImage->SetTexture(mRenderTexture);
}

void SoulTabInfo::OnDisable()
{
    SoulTabBase::OnDisable();
    // The viewer is a single stage shared with other screens, so the page clears it when it goes
    // away. Instance is null in a scene without a viewer, hence the test here and at the other
    // uses.
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Hide();
}

void SoulTabInfo::Open(Shared<BaseSoulData> soul)
{
    SoulTabBase::Open(std::move(soul));
    RefreshItems(false);
    ApplyViewer(StoredRecords::Instance().GameSave.SoulPanelIllustView);
    // The leader is looked up under CharacterType::ALL. With no entry there the result is null,
    // and the soul is shown as not leading.
    const auto leader = ValueOr(User().LeaderSoulInfos, CharacterType::ALL);
    OnLeaderImage(leader && leader->ProtoID == mSoulData->ProtoID);
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Show(mSoulData, nullptr, mRenderTexture);
    // A picture of the soul shown before is of no more use.
    StopAllRoutines();
    // Has to start after StopAllRoutines, which would otherwise end this load along with the old
    // one.
    InterfaceExtensionMethods::LoadImageAsync(this, mIllustImage, BundleNames::Illust(),
                                              mSoulData->Proto()->sResourceName);
    ClearItemSelectedMark();
}

// The data mode decides the rule: ORIGINAL asks whether the slot has been opened, other modes only
// whether it is available.
bool SoulTabInfo::IsRuneSlotOpen(const BaseSoulData& soul, int slot)
{
    return DataManager::ProtoDataMode == PROTO_DATA_MODE::ORIGINAL ? soul.IsRuneSlotOpened(slot)
                                                                   : soul.IsRuneSlotAvailable(slot);
}

// The order matters for the runes: RefreshPlusMarks reads the lock state of the rune slots, so it
// must come after their Setup.
void SoulTabInfo::RefreshItems(bool newWeapon)
{
    const BaseSoulData& soul = *mSoulData;
    for (int slot = 0; slot < std::ssize(mEquipments); ++slot)
        mEquipments[slot]->SetupItemData(soul.GetEquipItemAtSlot(slot));
    const auto viewer = SoulCharacterViewer::Instance();
    if (viewer)
        viewer->RefreshWeapon(newWeapon);
    for (int slot = 0; slot < std::ssize(mRunes); ++slot)
    {
        // The level at which the slot becomes available, or 0 when it already is.
        const int level = soul.IsRuneSlotAvailable(slot) ? 0 : soul.GetRuneSlotAvailableLevel(slot);
        mRunes[slot]->Setup(soul.GetRuneItemAtSlot(slot), IsRuneSlotOpen(soul, slot), level);
    }
    for (int slot = 0; slot < std::ssize(mCostumes); ++slot)
        mCostumes[slot]->SetupItemData(soul.GetCostumeItemAtSlot(slot));
    // Null means that no costume is being previewed.
    if (viewer)
        viewer->SetupAllCostumes(nullptr);
    RefreshPlusMarks();
    mText_Level->SetText(InterfaceUtility::FormatLevel(soul.Level));
    mText_Name->SetText(StringTable::GetString(soul.Proto()->iName));
    mText_BattlePower->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(soul)));
}

// Puts a plus mark on slots for which the player has something free. Equipment must suit the
// soul's class, the slot and the soul's level; whether the slot is already filled is not looked
// at. Runes and costumes are marked only on empty slots.
void SoulTabInfo::RefreshPlusMarks()
{
    const BaseSoulData& soul = *mSoulData;
    const auto& proto = *soul.Proto();
    for (int slot = 0; slot < std::ssize(mEquipments); ++slot)
    {
        const bool any = std::ranges::any_of(User().Items, [&](const auto& entry) {
            const auto equipment = entry.second->template ProtoAs<ProtoData::EquipmentItemProto>();
            return equipment && IsFree(*entry.second) &&
                   (equipment->eClassType == CharacterType::ALL || equipment->eClassType == proto.eClassType) &&
                   InterfaceUtility::IsAvailableAtSlot(equipment->eSubType, slot) &&
                   equipment->MinEquipLevel <= soul.Level;
        });
        mEquipments[slot]->SetPlusMark(any);
    }

    // Must be filled before the test below, since GetUsedRuneCount reads it. With 3 of a rune
    // owned and 2 in use, 1 is left and counts as free; with 2 owned and 2 in use, none is.
    mUsingRuneDic = ItemOpeners::RunesInUse();
    const bool freeRune = std::ranges::any_of(User().Items, [&](const auto& entry) {
        const ItemData& item = *entry.second;
        return item.Proto() && item.Proto()->eType == ItemType::RUNE && item.Count - GetUsedRuneCount(item.ID) > 0;
    });
    // No rune is tied to a particular slot here, so the one answer found above serves them all.
    for (int slot = 0; slot < std::ssize(mRunes); ++slot)
        mRunes[slot]->ShowPlusMark(freeRune && !mRunes[slot]->IsLocked && mRunes[slot]->IsAvailable &&
                                   !soul.GetRuneItemAtSlot(slot));

    for (int slot = 0; slot < std::ssize(mCostumes); ++slot)
    {
        const bool any = std::ranges::any_of(User().Items, [&](const auto& entry) {
            const auto costume = entry.second->template ProtoAs<ProtoData::CostumeItemProto>();
            return costume && IsFree(*entry.second) &&
                   costume->SubType == InterfaceUtility::GetCostumeTypeAtSlot(slot) &&
                   costume->IsAvailableGender(proto);
        });
        mCostumes[slot]->SetPlusMark(any && !soul.GetCostumeItemAtSlot(slot));
    }
}

int SoulTabInfo::GetUsedRuneCount(uint64_t runeId) const
{
    // A rune that is not in the map is in use nowhere and counts as 0.
    return ValueOr(mUsingRuneDic, runeId);
}

int SoulTabInfo::CanUseRuneCount() const
{
    return static_cast<int>(
        std::ranges::count_if(mRunes, [](const Ref<RuneSlot>& slot) { return !slot->IsLocked && slot->IsAvailable; }));
}

void SoulTabInfo::ClearItemSelectedMark()
{
    for (const auto& slot : mEquipments)
        slot->SetSelected(false);
    for (const auto& slot : mRunes)
        slot->ShowSelectedMark(false);
    for (const auto& slot : mCostumes)
        slot->SetSelected(false);
}

// The mark is set after the tab switch because an equipment page opened without a slot clears all
// slot marks. Passing false for isReset lets the list stay as it is when the same slot is clicked
// again.
void SoulTabInfo::OnItemSlotClick(int index)
{
    mParentPanel->RefreshTabs(MainSoulPanel::TabType::Equipment, true);
    mEquipments.at(index)->SetSelected(true);
    mEquipmentTab->Open(mSoulData, index, true, true, false);
}

void SoulTabInfo::OnRuneSlotClick(int index)
{
    const BaseSoulData& soul = *mSoulData;
    // The grade that the text names is the next slot's; the last slot has none after it and takes one grade more.
    const auto& grades = DataManager::GameSettings().RuneSlotUnlockGrade;
    // With three grades listed, a click on slot 0 names the grade of slot 1, and a click on slot
    // 2, the last, names its own grade plus one.
    const int grade =
        index + 1 < std::ssize(grades) ? soul.GetOpenSlotGrade(index + 1) : soul.GetOpenSlotGrade(index) + 1;
    const std::vector<std::pair<std::string, int>> places{{"SGRADE", grade},
                                                          {"SoulLevel", soul.GetRuneSlotAvailableLevel(index)}};
    const bool original = DataManager::ProtoDataMode == PROTO_DATA_MODE::ORIGINAL;
    // ORIGINAL mode needs the slot both available and opened, and its message names a grade. Other
    // modes need it only available, and their message names a level. Either way a closed slot ends
    // here, before any tab is switched.
    if (original && (!soul.IsRuneSlotAvailable(index) || !soul.IsRuneSlotOpened(index)))
        return ToastManager::Show(FillPlaces(StringTable::GetString(kTextRuneNotUnlockedByGrade), places),
                                  kToastSeconds);
    if (!original && !soul.IsRuneSlotAvailable(index))
        return ToastManager::Show(FillPlaces(StringTable::GetString(kTextRuneNotUnlockedByLevel), places),
                                  kToastSeconds);
    mParentPanel->RefreshTabs(MainSoulPanel::TabType::Rune, true);
    mRunes.at(index)->ShowSelectedMark(true);
    mRuneTab->Open(mSoulData, index, true, true, true, false);
}

void SoulTabInfo::OnCostumeSlotClick(int index)
{
    mParentPanel->RefreshTabs(MainSoulPanel::TabType::Costume, true);
    mCostumes.at(index)->SetSelected(true);
    mCostumeTab->Open(mSoulData, index, true, true);
}

void SoulTabInfo::Replay(const std::vector<Ref<Object>>& effects, int index, bool isOn)
{
    if (index < 0 || index >= std::ssize(effects))
        return;
    // Switching off first makes an effect that is still on start again from the beginning. An
    // index without an effect is ignored, so a page may have fewer effects than slots.
    effects[index]->SetActive(false);
    effects[index]->SetActive(isOn);
}

void SoulTabInfo::ToggleViewer()
{
    // A reference into the stored save, so the flip changes the setting itself; Save then writes
    // it, and the next Open reads it back.
    bool& illust = StoredRecords::Instance().GameSave.SoulPanelIllustView;
    illust = !illust;
    StoredRecords::Instance().Save();
    ApplyViewer(illust);
}

void SoulTabInfo::ApplyViewer(bool showIllust)
{
    // Tab 0 belongs to the model and tab 1 to the illustration; exactly one of them is shown.
    Show(mViewerTabs.at(0), !showIllust);
    Show(mViewerTabs.at(1), showIllust);
}

void SoulTabInfoRotater::Describe(Members<SoulTabInfoRotater>& m)
{
    m.Optional(NAMED(mRotateSpeed));
}

void SoulTabInfoRotater::OnDrag(const PointerEvent& event)
{
    // Dividing by the layer's scale makes a drag turn the model alike on layers of any scale. A
    // move of 30 to the right at scale 1.5 turns it by -20 times mRotateSpeed.
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Rotate(mRotateSpeed * (-event.Delta.x / GetInParents<DrawLayer>()->ScaleFactor()));
}

void SoulTabInfo::OnLeaderImage(bool isOn)
{
    Show(mObj_LeaderOn, isOn);
    Show(mObj_LeaderOff, !isOn);
}

void SoulTabInfo::OnClickChangedLeader()
{
    // The visible leader mark doubles as the state: for a soul that already leads, the click does
    // nothing. The mark is not switched here; OnLeaderImage does that.
    if (!mObj_LeaderOn->IsActive())
        mParentPanel->ChangeLeader(mSoulData);
}
