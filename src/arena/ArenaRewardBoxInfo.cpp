/*
 * Runs the popup that shows one reward box and lets the player open it now for gems. Open takes
 * the box and fills the fixed parts, then OnUpdate keeps the price and the time current once a box
 * is set. The button and the tutorial both end in CoRewardBoxOpen, which checks the gems and
 * leaves the request and the reward to the box's row.
 */
#include "arena/ArenaRewardBoxInfo.h"

#include "arena/ArenaRewardBoxes.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(ArenaRewardBoxInfo);

using OptionalParts::Show;

namespace
{
constexpr int kTextOpenNow = 3196;
} // namespace

void ArenaRewardBoxInfo::Describe(Members<ArenaRewardBoxInfo>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mArenaRewardBoxGroup)).Field(NAMED(mRequiredGemText));
    m.Field(NAMED(mRemainTimeText)).Field(NAMED(mBoxIcon)).Field(NAMED(mBoxName)).Field(NAMED(mOpenText));
    m.Field(NAMED(mDropItemGroup));
    m.Field(NAMED(mObj_GemCount)).Action(NAMED(OnClickOpenBoxByGem)).Action(NAMED(Close));
}

WindowResult<> ArenaRewardBoxInfo::Open(Ref<ArenaRewardBox> box)
{
    const WindowResult<> result = OpenWindow();
    // The row that the popup serves encloses it, unless its template names another.
    if (!mArenaRewardBoxGroup)
        mArenaRewardBoxGroup = Owner().GetInParents<ArenaRewardBoxGroup>();
    mArenaRewardBox = std::move(box);
    // The box must not be empty, since the lines below read its record. OnClick and TutoClickBox
    // in the row check the status before they open this popup.
    const auto& proto = mArenaRewardBox->Proto();
    mBoxName->SetTextId(proto->iName);
    ArenaStaticResource::ShowBoxImage(*mBoxIcon, *proto, Owner());
    SetupDropInfo(*proto);
    mOpenText->SetTextId(kTextOpenNow);
    Show(mObj_GemCount, true);
    // Fills the price and the time at once, without waiting for the next update.
    OnUpdate();
    return result;
}

std::vector<ArenaRewardBoxDropInfoGroup::Drops> ArenaRewardBoxInfo::DropListsOf(const ProtoData::UsableItemProto& box)
{
    std::vector<ArenaRewardBoxDropInfoGroup::Drops> lists;
    const auto& drops = DataManager::ItemDrops();
    // The first main property names the box's own group, whatever its type; a box without
    // properties counts as group 0.
    const int group = box.MainProperties.empty() ? 0 : Strings::Parse<int>(box.MainProperties.front().Value);
    if (!drops.HasGroup(group))
        return lists;
    lists.push_back(drops.GetWithGroupID(group));
    // A usable item among the drops may name further groups, which the box gives through it.
    for (const auto& drop : lists.front())
    {
        const auto inner =
            std::dynamic_pointer_cast<ProtoData::UsableItemProto>(DataManager::Items().Find(drop->ItemID));
        if (!inner)
            continue;
        // One level is followed: a usable item inside a referred group is not looked into, so
        // groups that refer to each other cannot loop.
        for (const auto& property : inner->MainProperties)
        {
            const int referenced = property.Type == "REFERENCE" ? Strings::Parse<int>(property.Value) : 0;
            if (referenced != 0 && drops.HasGroup(referenced))
                lists.push_back(drops.GetWithGroupID(referenced));
        }
    }
    return lists;
}

void ArenaRewardBoxInfo::SetupDropInfo(const ProtoData::UsableItemProto& box)
{
    const auto lists = DropListsOf(box);
    // With no drop list to show, the whole drop area is hidden and Setup is skipped.
    mDropItemGroup->Owner().SetActive(!lists.empty());
    if (!lists.empty())
        mDropItemGroup->Setup(lists);
}

void ArenaRewardBoxInfo::OnUpdate()
{
    if (!mArenaRewardBox)
        return;
    mRequiredGemText->SetText(ToText(mArenaRewardBox->RequireGem()));
    mRemainTimeText->SetText(mArenaRewardBox->RemainTimeStr());
}

void ArenaRewardBoxInfo::OnClickOpenBoxByGem()
{
    // A press while the routine still runs is ignored, so a double press cannot send the request
    // twice.
    if (!mOpening.IsRunning())
        mOpening = Start(CoRewardBoxOpen());
}

Routine ArenaRewardBoxInfo::TutoOpenBoxByGem()
{
    co_await CoRewardBoxOpen();
}

Routine ArenaRewardBoxInfo::CoRewardBoxOpen()
{
    // The price is read once, so the amount checked against the player's gems is the amount sent,
    // even if time moves on in between.
    const int price = mArenaRewardBox->RequireGem();
    if (InterfaceUtility::IsNotEnoughGem(price))
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    co_await mArenaRewardBoxGroup->CoReceiveBox(mArenaRewardBox, price);
    CloseWindow();
}
