/*
 * Raises one passive or active skill of a soul by a level and shows how the attempt went. Setup
 * collects the skill's chain of levels, finds the one the soul has and shows it with its costs,
 * chance and capsules. Other levels can be browsed, but the enchant button works on the present
 * one only. CoWaitForEnchant checks level, gold and material in turn, sends the request, opens the
 * result popup and waits for its answer. That answer either runs Setup again on the updated soul
 * or closes the popup.
 */
#include "souls/growth/PopupSkillEnchant.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "dungeons/DungeonOpeners.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(PopupSkillEnchant);
REGISTER_COMPONENT(PopupSkillEnchantResult);

using namespace OptionalParts;
using Enumerations::SkillEnchantType;

namespace
{
constexpr int kTextCapsulePercent = 1802;
constexpr int kTextCooldown = 1810;
constexpr int kTextNeedSoulLevel = 700191;
constexpr int kTextShortOfGold = 700232;
constexpr int kTextShortOfBooks = 700234;
constexpr int kTextShortOfItems = 700235;
constexpr int kTextDungeonLocked = 600024;
constexpr int kTextFailTitle = 1980;
constexpr int kTextSuccessTitle = 3261;
constexpr int kTextFailResult = 1977;
constexpr int kTextSuccessResult = 700260;
constexpr int kTextSoulLevel = 1194001;
// Browsing goes no further than this index.
constexpr int kLastBrowsedIndex = 4;
constexpr float kToastSeconds = 1;
constexpr std::string_view kSkillIcons = "skillicons";

int NeedSoulLevel(int skillLevel)
{
    const auto& needs = DataManager::GameSettings().SkillNeedSoulLevel;
    // Skill levels count from 1 and the table from 0, so level 3 reads entry 2. A level outside
    // the table needs soul level 0, which means no demand.
    return skillLevel >= 1 && skillLevel <= std::ssize(needs) ? needs[skillLevel - 1] : 0;
}

std::string NameOf(const ProtoData::SkillProto& skill)
{
    return StringTable::GetString(skill.iName);
}
std::string NameOf(const ProtoData::PassiveProto&)
{
    // The name belongs to the passive type, not to the record, so every passive reads the same and
    // only its level tells it apart.
    return StringTable::GetString(ProtoData::PassiveProto::Name());
}
const std::string& IconOf(const ProtoData::SkillProto& skill)
{
    return skill.sSkillIcon;
}
const std::string& IconOf(const ProtoData::PassiveProto& passive)
{
    return passive.IconName;
}

// The level's record, of whichever table holds it.
template <class Then>
void WithSkill(SkillEnchantType type, int id, Then then)
{
    // The callback is compiled for both record types, so it may use only what they share. It is
    // not called when the id has no record, so callers give their variables a value beforehand.
    if (type == SkillEnchantType::Passive)
    {
        if (const auto passive = DataManager::Passives().Find(id))
            then(*passive);
    }
    else if (const auto skill = DataManager::Skills().Find(id))
        then(*skill);
}

template <class Record>
bool HasOpenNext(const Record& record)
{
    const auto next = record.UpgradeProto();
    // False both at the end of the chain and when the next level is locked.
    return next && !next->IsLockEnchant();
}

bool ShortOfMaterial(const std::map<PopupSkillEnchant::SkillType, int>& needed,
                     const std::map<PopupSkillEnchant::SkillType, int>& held, PopupSkillEnchant::SkillType kind)
{
    // A level that names no material of that kind needs none.
    const auto need = needed.find(kind);
    if (need == needed.end())
        return false;
    const auto have = held.find(kind);
    // A kind without a held count counts as none held. Needing 5 and holding 3 is short, and
    // holding exactly 5 is enough.
    return (have == held.end() ? 0 : have->second) < need->second;
}
} // namespace

void PopupSkillEnchant::ConsumableItemInfo::Describe(Members<ConsumableItemInfo>& m)
{
    m.Field(NAMED(Text_Percent)).Field(NAMED(Text_Count)).Field(NAMED(Button_Current)).Field(NAMED(Obj_Disable));
    m.Field(NAMED(Obj_Selected)).Optional(NAMED(Icon));
}

void PopupSkillEnchant::MaterialItemInfo::Describe(Members<MaterialItemInfo>& m)
{
    m.Field(NAMED(Text_Count)).Field(NAMED(ItemSlot));
}

void PopupSkillEnchant::Describe(Members<PopupSkillEnchant>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSkillSlot)).Field(NAMED(mText_NeedSoulLevel)).Field(NAMED(mText_MaxSkillLevel));
    m.Field(NAMED(mText_SkillName)).Field(NAMED(mText_SkillDesc)).Field(NAMED(mText_CoolTime));
    m.Field(NAMED(mText_PossiblePercent)).Field(NAMED(mText_NeedMoney)).Field(NAMED(mItemInfo));
    m.Field(NAMED(mMaterialInfo)).Field(NAMED(mBtnCurrentEnchant)).Field(NAMED(mBtnPrevSkill));
    m.Field(NAMED(mBtnNextSkill));
    // The soul window hands the popup its pages and its result.
    m.Optional(NAMED(mTabSkill)).Optional(NAMED(mEnchantResult)).Optional(NAMED(mTabInfo));
    m.Action(NAMED(OnClickPrevSkill)).Action(NAMED(OnClickNextSkill)).Action(NAMED(OnClickPercentItems));
    m.Action(NAMED(OnClickEnchant)).Action(NAMED(Close));
}

void PopupSkillEnchant::OnCreate()
{
    PopupWindow<>::OnCreate();
    mList_PercentItems.clear();
    // The capsule kinds are gathered once, and their order in the table decides which slot each
    // one gets.
    for (const auto& kind : DataManager::Items().consumable.Values())
        if (kind->SubType == Enumerations::ConsumableItemType::PASSIVECAPSULE)
            mList_PercentItems.push_back(kind);
}

WindowResult<> PopupSkillEnchant::Open(Shared<BaseSoulData> soul, SkillEnchantType type)
{
    const WindowResult<> result = OpenWindowAnimated();
    // Kept apart from the opening because a retry runs Setup alone, on the window that is already
    // open.
    Setup(std::move(soul), type);
    return result;
}

void PopupSkillEnchant::Setup(Shared<BaseSoulData> soul, SkillEnchantType type)
{
    // Type and soul come first, as GetCurrentSkillID below reads both.
    mCurrentType = type;
    mCurrentSoul = std::move(soul);
    InitItems();
    mPassiveList.clear();
    mSkillList.clear();
    mDic_MaterialCount.clear();
    mDic_CurrentMaterialCount.clear();
    mBtnCurrentEnchant->Interactable = true;

    const auto& proto = *mCurrentSoul->Proto();
    // Follows UpgradeProto from the base record. The first level goes in even if it is locked, and
    // a later locked one ends the list: with level 4 locked, the chain is 1, 2, 3. It is generic
    // because passives and skills are different record types.
    const auto chain = [](auto base, auto& list) {
        for (auto level = base; level; level = level->UpgradeProto())
        {
            if (!list.empty() && level->IsLockEnchant())
                break;
            list.push_back(level);
        }
    };
    if (IsPassive())
        chain(DataManager::Passives().Find(proto.iPassive), mPassiveList);
    else
        chain(DataManager::Skills().Find(type == SkillEnchantType::Active_1 ? proto.iSkillID01 : proto.iSkillID02),
              mSkillList);

    // The chain starts at the base level, so the soul's own level has to be looked for. If it
    // isn't in the chain, the first level is shown.
    const int present = GetCurrentSkillID();
    mCurrentIndex = 0;
    for (int at = 0; at < ChainLength(); ++at)
        if ((IsPassive() ? mPassiveList[at]->ID : mSkillList[at]->ID) == present)
            mCurrentIndex = at;
    SetCurrentSkill();
    // The button is hidden when the soul's level has no successor. An unknown id leaves this false
    // and hides it too.
    bool hasNext = false;
    WithSkill(mCurrentType, present, [&](const auto& record) { hasNext = record.UpgradeProto() != nullptr; });
    Show(&mBtnCurrentEnchant->Owner(), hasNext);
}

void PopupSkillEnchant::InitItems()
{
    for (size_t slot = 0; slot < mItemInfo.size(); ++slot)
    {
        ConsumableItemInfo& info = mItemInfo[slot];
        // Every slot starts unselected, without a count and not pressable, so nothing is left over
        // on a retry. SetPercentItems later enables those the player holds.
        info.IsSelected = false;
        Show(info.Obj_Selected, false);
        Show(info.Obj_Disable, false);
        info.Text_Count->SetText("");
        info.Button_Current->Interactable = false;
        // Slots beyond the number of capsule kinds are hidden. With two kinds and three slots, the
        // third disappears.
        const bool kind = slot < mList_PercentItems.size();
        Show(&info.Button_Current->Owner(), kind);
        if (!kind)
            continue;
        info.CurrentValue = mList_PercentItems[slot]->MainPropertyValue;
        info.ProtoID = mList_PercentItems[slot]->ID;
        info.Text_Percent->SetText(StringTable::GetFormatString(kTextCapsulePercent, {{"PCT", info.CurrentValue}}));
        if (info.Icon)
            info.Icon->SetupProtoItem(info.ProtoID, 0);
    }
}

void PopupSkillEnchant::SetBrowseButtons()
{
    Show(mBtnPrevSkill, mCurrentIndex > 0);
    // Stops one short of the last level, because ShowLevel also fills texts for the levels that
    // follow. In a chain of five, the button shows at indexes 0 to 2.
    Show(mBtnNextSkill, mCurrentIndex < ChainLength() - 2);
}

void PopupSkillEnchant::SetCurrentSkill()
{
    if (ChainLength() == 0)
        return;
    if (IsPassive())
        ShowLevel(mPassiveList);
    else
        ShowLevel(mSkillList);
    const int shown = IsPassive() ? mCurrentPassiveProto->ID : mCurrentSkillProto->ID;
    // Only the level the soul has now can be raised. Browsing to another disables the button, and
    // coming back enables it.
    mBtnCurrentEnchant->Interactable = shown == GetCurrentSkillID();
    SetBrowseButtons();
}

template <class Record>
void PopupSkillEnchant::ShowLevel(const std::vector<Shared<Record>>& chain)
{
    const Shared<Record>& shown = chain.at(mCurrentIndex);
    // The counts belong to one level. Left in place, a material of the level shown before would
    // still be asked for by ShortOfMaterial.
    mDic_MaterialCount.clear();
    mDic_CurrentMaterialCount.clear();
    mSkillSlot->SetSkill(shown);
    // Decided at compile time, since the two fields hold different record types.
    if constexpr (std::is_same_v<Record, ProtoData::PassiveProto>)
        mCurrentPassiveProto = shown;
    else
        mCurrentSkillProto = shown;

    // The first text takes the level shown and each further one its successor. Once the successors
    // run out, level is null and the remaining texts are hidden.
    Shared<Record> level = shown;
    for (size_t text = 0; text < mText_SkillName.size(); ++text)
    {
        const bool any = level != nullptr;
        Show(mText_SkillName[text], any);
        // The three text arrays may differ in length, so descriptions and cooldowns check their
        // own bounds.
        if (text < mText_SkillDesc.size())
            Show(mText_SkillDesc[text], any);
        // Passives have no cooldown to show, so these texts stay hidden for them.
        if (text < mText_CoolTime.size())
            Show(mText_CoolTime[text], any && !IsPassive());
        if (!any)
            continue;
        mText_SkillName[text]->SetText(NameOf(*level) + " " + InterfaceUtility::FormatLevel(level->iLevel));
        if (text < mText_SkillDesc.size())
            mText_SkillDesc[text]->SetText(DescriptionStringHelper::GetDescription(*level));
        if constexpr (std::is_same_v<Record, ProtoData::SkillProto>)
            if (text < mText_CoolTime.size())
                mText_CoolTime[text]->SetText(
                    StringTable::GetFormatString(kTextCooldown, {{"Second", ToText(level->Cooldown)}}));
        level = level->UpgradeProto();
    }
    mText_NeedSoulLevel->SetText(
        StringTable::GetFormatString(kTextSoulLevel, {{"Level", NeedSoulLevel(shown->iLevel)}}));
    // Coloured by the same need that CoWaitForEnchant tests, so the colour and the refusal agree.
    mText_NeedSoulLevel->SetColor(
        InterfaceUtility::SetColorByCondition(mCurrentSoul->Level, NeedSoulLevel(shown->iLevel)));
    mText_MaxSkillLevel->SetText(Format("{0}/{1}", shown->iLevel, DataManager::GameSettings().SkillMaxLevel));
    SetMaterialItems(shown->iReqSkillBookID, shown->iReqSkillBookCnt, shown->iReqItemID, shown->iReqItemCnt,
                     shown->iGold);
    SetPercentItems();
    // Kept without any capsule, because OnClickPercentItems adds the capsule's value to it and
    // returns to it when the capsule is dropped.
    mCurrentPercent = shown->EnchantPercent();
    ShowPercent(mCurrentPercent);
}

void PopupSkillEnchant::ShowPercent(float percent)
{
    mText_PossiblePercent->SetText(ToText(percent) + "%");
}

void PopupSkillEnchant::SetMaterialItems(int bookId, int bookCount, int itemId, int itemCount, int gold)
{
    // The SkillType keys stand for kinds of material here: books under Active, items under
    // Passive. CoWaitForEnchant looks them up by the same keys.
    const std::array<std::tuple<int, int, SkillType>, 2> materials{
        {{bookId, bookCount, SkillType::Active}, {itemId, itemCount, SkillType::Passive}}};
    for (size_t slot = 0; slot < mMaterialInfo.size() && slot < materials.size(); ++slot)
    {
        const auto& [id, needed, kind] = materials[slot];
        MaterialItemInfo& info = mMaterialInfo[slot];
        Show(&info.ItemSlot->Owner(), id != 0);
        Show(info.Text_Count, id != 0);
        // Id 0 means the level asks for no such material. It gets no entry in the maps, and
        // ShortOfMaterial then reports nothing missing.
        if (id == 0)
            continue;
        const int held = DataManager::UserData()->GetItemCount(id);
        mDic_MaterialCount[kind] = needed;
        mDic_CurrentMaterialCount[kind] = held;
        info.ItemSlot->SetupProtoItem(id, 1);
        // Reads as held over needed, and the colour below compares the same two numbers.
        info.Text_Count->SetText(InterfaceUtility::FormatCurrency(held) + "/" +
                                 InterfaceUtility::FormatCurrency(needed));
        info.Text_Count->SetColor(InterfaceUtility::SetColorByCondition(held, needed));
    }
    mNeedGold = gold;
    mText_NeedMoney->SetText(InterfaceUtility::FormatCurrency(gold));
    mText_NeedMoney->SetColor(InterfaceUtility::SetColorByCondition(DataManager::UserData()->Gold, gold));
}

void PopupSkillEnchant::SetPercentItems()
{
    for (ConsumableItemInfo& info : mItemInfo)
    {
        // ProtoID is 0 in a slot that never got a capsule kind. Such a slot is already hidden, so
        // it doesn't get the disabled cover either.
        const int held = info.ProtoID != 0 ? DataManager::UserData()->GetItemCount(info.ProtoID) : 0;
        if (held <= 0)
        {
            // The button needs no change here, as InitItems has already switched it off.
            Show(info.Obj_Disable, info.ProtoID != 0);
            continue;
        }
        info.Text_Count->SetText(ToText(held));
        Show(info.Obj_Disable, false);
        info.Button_Current->Interactable = true;
    }
}

void PopupSkillEnchant::OnClickPercentItems(int index)
{
    if (index < 0 || index >= std::ssize(mItemInfo))
        return;
    ConsumableItemInfo& chosen = mItemInfo[index];
    // Must be read before the loop clears all selections. That is how a second press on the same
    // capsule drops it, while a press on another moves the choice.
    const bool select = !chosen.IsSelected;
    for (ConsumableItemInfo& info : mItemInfo)
    {
        Show(info.Obj_Selected, false);
        info.IsSelected = false;
    }
    if (!select)
        return ShowPercent(mCurrentPercent);
    chosen.IsSelected = true;
    Show(chosen.Obj_Selected, true);
    // The base chance loses its fraction before the sum: 35.5 with a capsule of 20 shows 55%. The
    // sum never shows above MAX_PERCENT.
    mText_PossiblePercent->SetText(
        Format("{0}%", std::min(static_cast<int>(mCurrentPercent) + chosen.CurrentValue, MAX_PERCENT)));
}

void PopupSkillEnchant::OnClickPrevSkill()
{
    if (mCurrentIndex > 0)
        --mCurrentIndex;
    SetCurrentSkill();
}

void PopupSkillEnchant::OnClickNextSkill()
{
    // Both limits hold. A chain of three stops at index 2, while one of eight stops at 4.
    if (mCurrentIndex < kLastBrowsedIndex && mCurrentIndex < ChainLength() - 1)
        ++mCurrentIndex;
    SetCurrentSkill();
}

int PopupSkillEnchant::GetCurrentSkillID() const
{
    const BaseSoulData& soul = *mCurrentSoul;
    if (IsPassive())
        return soul.PassiveProtoID;
    const size_t slot = mCurrentType == SkillEnchantType::Active_1 ? 0 : 1;
    // Active_1 is the first entry of the soul's skills and the other active the second. A soul
    // whose list is too short gives 0.
    return slot < soul.Skills.size() ? soul.Skills[slot] : 0;
}

int PopupSkillEnchant::GetSelectedItem() const
{
    for (const ConsumableItemInfo& info : mItemInfo)
        if (info.IsSelected)
            return info.ProtoID;
    // 0 goes out as UseItemID when no capsule is chosen. At most one can be, since
    // OnClickPercentItems clears the others first.
    return 0;
}

void PopupSkillEnchant::OnClickEnchant()
{
    // A running attempt blocks another, so quick presses send one request. The chain must not be
    // empty, as the routine reads the record that SetCurrentSkill stored.
    if (!mEnchanting.IsRunning() && mBtnCurrentEnchant->Interactable && ChainLength() > 0)
        mEnchanting = Start(CoWaitForEnchant());
}

Routine PopupSkillEnchant::CoWaitForEnchant()
{
    const int level = IsPassive() ? mCurrentPassiveProto->iLevel : mCurrentSkillProto->iLevel;
    const int need = NeedSoulLevel(level);
    if (mCurrentSoul->Level < need)
    {
        ToastManager::Show(StringTable::GetFormatString(kTextNeedSoulLevel, {{"SoulLv", need}}), kToastSeconds);
        co_return;
    }
    // The gold need is the one ShowLevel stored for the level shown, which the button's condition
    // ties to the soul's present level.
    if (InterfaceUtility::IsNotEnoughGold(mNeedGold))
    {
        auto answer = PopupManager::Instance()
                          ->Open()
                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextShortOfGold)
                          .AsyncResult();
        co_await answer;
        if (answer.Value())
        {
            // The popup closes before the move to the adventure. A refusal leaves it open, and no
            // request is sent either way.
            Close();
            Navigation::Goto(Enumerations::MainPanelType::LatestAdventure);
        }
        co_return;
    }
    // Only the material kind that matches the skill is tested: items for a passive, books for an
    // active.
    const SkillType tested = IsPassive() ? SkillType::Passive : SkillType::Active;
    if (ShortOfMaterial(mDic_MaterialCount, mDic_CurrentMaterialCount, tested))
    {
        auto answer = PopupManager::Instance()
                          ->Open()
                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE,
                                          IsPassive() ? kTextShortOfItems : kTextShortOfBooks)
                          .AsyncResult();
        co_await answer;
        if (answer.Value())
        {
            Close();
            const int unlock = DataManager::GameSettings().ContentsUnlockLevel_DailyDungeon;
            // The daily dungeon may still be locked for the account. The player then gets the
            // unlock notice instead of the dungeon.
            if (DataManager::UserData()->AccountLevel < unlock)
                InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextDungeonLocked, unlock);
            else if (IsPassive())
                DungeonOpeners::OpenDailyDungeonForClassToken(Enumerations::DailyDungeonType::Class);
            else
                DungeonOpeners::OpenDailyDungeon(Enumerations::DailyDungeonType::Attribute);
        }
        co_return;
    }

    // A copy of its own, so the soul sent is also the one updated after the wait, whatever
    // mCurrentSoul holds by then.
    const Shared<BaseSoulData> soul = mCurrentSoul;
    const NetworkMessages::SkillEnchant body{
        .SoulProtoID = soul->ProtoID, .SkillID = GetCurrentSkillID(), .UseItemID = GetSelectedItem()};
    // Passives and actives use different request types. The lambda joins them into one variable,
    // which works only because SendRequest returns the same type for both.
    auto sent = [&]() {
        if (IsPassive())
            return NetworkManager::Instance().SendRequest(NetworkMessages::PassiveSkillEnchantRequest{body});
        return NetworkManager::Instance().SendRequest(NetworkMessages::SkillEnchantRequest{body});
    }();
    co_await sent;
    // After a failed request the popup stays as it was, and with the routine over the button can
    // be pressed again.
    if (!sent.IsSucceeded())
        co_return;
    const NetworkMessages::SkillEnchantResponse& answer = sent.Result();
    // The place in the soul's skills that Apply has to change, numbered as in GetCurrentSkillID. A
    // passive has no such place.
    const std::optional<size_t> slot =
        IsPassive() ? std::nullopt : std::optional<size_t>(mCurrentType == SkillEnchantType::Active_1 ? 0 : 1);
    const Shared<BaseSoulData> changed = answer.Apply(soul->ProtoID, slot);

    WindowResult<bool> result;
    // Apply gives back the soul when the skill rose. Null means the attempt failed, and the result
    // popup then gets the same id twice.
    if (changed)
    {
        const int upgraded = answer.UpgradeSkillID;
        // Replaced before the result is awaited, because CheckRetry sets the popup up again from
        // this field.
        mCurrentSoul = changed;
        // The page may lie outside a soul window. Only inside one does the window have to select
        // the changed soul as well.
        if (const auto window = mTabSkill->GetInParents<MainSoulPanel>())
            window->SelectSoul(changed);
        mTabSkill->Open(changed);
        result = mEnchantResult->Open(changed, answer.SkillID, upgraded, mCurrentType, false);
    }
    else
        result = mEnchantResult->Open(soul, GetCurrentSkillID(), GetCurrentSkillID(), mCurrentType, true);
    co_await result;
    // The attempt has used up materials, so the item display is renewed whether or not the player
    // goes on.
    mTabInfo->RefreshItems(false);
    CheckRetry(result.Value());
}

void PopupSkillEnchant::CheckRetry(bool retry)
{
    // Setup reads levels, costs and held counts afresh, so the next attempt is checked against
    // what is left.
    if (retry)
        Setup(mCurrentSoul, mCurrentType);
    else
        Close();
}

void PopupSkillEnchant::Close()
{
    // Without an open result there is nothing to close, so a repeated Close does nothing.
    if (!mResult)
        return;
    mCurrentPassiveProto = nullptr;
    mCurrentSkillProto = nullptr;
    CloseWindow();
}

void PopupSkillEnchantResult::Describe(Members<PopupSkillEnchantResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_Skill)).Field(NAMED(mText_SkillName)).Field(NAMED(mText_Title));
    m.Field(NAMED(mImage_FailSkill)).Field(NAMED(mText_FailSkill)).Field(NAMED(mText_Result));
    m.Field(NAMED(mObj_Success)).Field(NAMED(mObj_Fail)).Field(NAMED(mObj_Retry));
    m.Action(NAMED(OnClickRetry)).Action(NAMED(Close));
}

WindowResult<bool> PopupSkillEnchantResult::Open(Shared<BaseSoulData> soul, int skillId, int upgradedSkillId,
                                                 SkillEnchantType type, bool failed)
{
    const WindowResult<bool> result = OpenWindow();
    mSoulData = std::move(soul);
    mText_Title->SetTextId(failed ? kTextFailTitle : kTextSuccessTitle);
    mText_Result->SetTextId(failed ? kTextFailResult : kTextSuccessResult);
    Show(mObj_Fail, failed);
    Show(mObj_Success, !failed);
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);

    const auto line = [](const auto& record) {
        return InterfaceUtility::FormatLevel(record.iLevel) + "  " + NameOf(record);
    };
    if (failed)
    {
        // A failed attempt shows a single level, the one the soul keeps. It also becomes the level
        // that OnClickRetry checks.
        WithSkill(type, skillId, [&](const auto& record) {
            mText_FailSkill->SetText(line(record));
            InterfaceExtensionMethods::LoadImageAsync(this, mImage_FailSkill, std::string(kSkillIcons), IconOf(record));
            mCurrentSkillLevel = record.iLevel;
        });
        mMayContinue = true;
    }
    else
    {
        // Old level first, then the new one, matching the order of the text and image slots.
        const std::array ids{skillId, upgradedSkillId};
        for (size_t place = 0; place < ids.size(); ++place)
            WithSkill(type, ids[place], [&](const auto& record) {
                if (place < mText_SkillName.size())
                    mText_SkillName[place]->SetText(line(record));
                if (place < mImage_Skill.size())
                    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Skill[place], std::string(kSkillIcons),
                                                              IconOf(record));
            });
        // Set before the lookup, which leaves it untouched when the upgraded id has no record.
        mMayContinue = false;
        WithSkill(type, upgradedSkillId, [&](const auto& record) {
            mCurrentSkillLevel = record.iLevel;
            // The button looks at the level just reached, while mMayContinue also requires a next
            // level that is open.
            mObj_Retry->Interactable =
                !record.IsLockEnchant() && record.iLevel < DataManager::GameSettings().SkillMaxLevel;
            mMayContinue = HasOpenNext(record);
        });
    }
    // Applies to both outcomes. With a maximum of 10, reaching level 10 turns it false.
    mMayContinue = mMayContinue && mCurrentSkillLevel < DataManager::GameSettings().SkillMaxLevel;
    // An earlier success may have switched the button off, so a failure has to switch it on again.
    if (failed)
        mObj_Retry->Interactable = true;
    return result;
}

void PopupSkillEnchantResult::OnClickRetry()
{
    // Going on starts from the level stored by Open, so after a success the need is that of the
    // new level. If the soul falls short, a toast says so and the popup stays open.
    const int need = NeedSoulLevel(mCurrentSkillLevel);
    if (mSoulData->Level < need)
    {
        ToastManager::Show(StringTable::GetFormatString(kTextNeedSoulLevel, {{"SoulLv", need}}), kToastSeconds);
        return;
    }
    mMayContinue = true;
    Close();
}
