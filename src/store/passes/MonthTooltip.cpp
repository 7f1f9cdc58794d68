/*
 * Fills a tooltip with the buffs of a monthly pass, one slot for each buff. Setup fetches the buff
 * list, has ResizeSlots match the number of slots to it, then gives each described buff its icon
 * and text through MonthItemSlot::Init. DescribeBuff supplies the text from the buff's own value
 * or from the player's drop counts.
 */
#include "store/passes/MonthTooltip.h"

#include "core/assets/UtilManager.h"
#include "core/data/records/StoreProto.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(MonthItemSlot);
REGISTER_COMPONENT(MonthTooltip);

namespace
{
// Empty for a limited drop of which the server has reported no count.
std::optional<std::string> DescribeBuff(const ProtoData::Package_buff& buff)
{
    // Without a material item the text takes the buff's fixed value. With one it takes the drop
    // count and its maximum, such as 3 and 10.
    if (buff.MatrialItem == 0)
        return StringTable::GetFormatString(buff.BuffNameNumber, buff.property_value);
    if (const auto limit = ValueOr(DataManager::UserData()->MonthLimitItem, buff.MatrialItem))
        return StringTable::GetFormatString(buff.BuffNameNumber, limit->DropCnt, limit->MaxLimitCnt);
    return {};
}
} // namespace

void MonthItemSlot::Describe(Members<MonthItemSlot>& m)
{
    m.Optional(NAMED(mIcon)).Optional(NAMED(mTitle)).Optional(NAMED(mInfo));
}

void MonthItemSlot::Init(std::shared_ptr<Sprite> icon, std::string title, std::string info)
{
    OptionalParts::SetSprite(mIcon, std::move(icon));
    OptionalParts::SetText(mTitle, std::move(title));
    OptionalParts::SetText(mInfo, std::move(info));
}

void MonthTooltip::Describe(Members<MonthTooltip>& m)
{
    m.Base<UiComponent>().Field(NAMED(MonthToolTipModel)).Field(NAMED(mObjParent));
}

void MonthTooltip::Setup(UserData::MonthBuyType pass)
{
    const auto buffs = DataManager::UserData()->MonthBuffList(pass);
    // Resizing comes first, so that each index below is valid in both lists.
    ResizeSlots(buffs.size());
    for (size_t index = 0; index < buffs.size(); ++index)
    {
        if (const std::optional<std::string> info = DescribeBuff(*buffs[index]))
            listMonthSlot[index]->Init(UtilManager::AssetLoadUISprite(buffs[index]->iconName), "타이틀", *info);
    }
}

void MonthTooltip::ResizeSlots(size_t count)
{
    // From five slots to two, the last three are destroyed. The object is destroyed before its
    // entry is popped, while the list still refers to it.
    for (; listMonthSlot.size() > count; listMonthSlot.pop_back())
        listMonthSlot.back()->Owner().Destroy();
    while (listMonthSlot.size() < count)
    {
        const Ref<Object> slot = Instantiate(MonthToolTipModel->Owner(), mObjParent);
        // The copy is switched on explicitly, so the model itself may stay hidden.
        slot->SetActive(true);
        listMonthSlot.push_back(slot->Get<MonthItemSlot>());
    }
}
