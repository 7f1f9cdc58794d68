#pragma once

#include "core/data/records/SkillProto.h"
#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "ui/tooltips/ToolTipBase.h"

class IToolTipSkill;
class ItemPropertySlot;
class ItemSlot;
class Label;
class SkillSlot;

// The tooltip of an item, a skill or a plain text.
class ItemSkillTooltip : public ToolTipBase
{
public:
    static void Describe(Members<ItemSkillTooltip>& m);

    void Fill(const IToolTipElementBase& source) override;

    // An item that cannot be found leaves it blank.
    void Setup(const ItemRepresentation& item);
    void Setup(std::string title, std::string description);
    void Setup(Shared<ProtoData::SkillProto> skill);
    void Setup(Shared<ProtoData::LeaderSkillProto> skill);
    void Setup(Shared<ProtoData::PassiveProto> passive);

private:
    enum class Icon
    {
        None,
        Item,
        Skill
    };

    void ShowSkill(const IToolTipSkill& source);
    // Hides or empties every part but that icon.
    void Reset(Icon icon);
    void Present();
    void SetupItemInternal(const Shared<ItemData>& owned, const ProtoData::ItemProto& proto, int count);
    void ShowEquipment(const Shared<ItemData>& owned, const ProtoData::EquipmentItemProto& proto);
    void ShowCostume(const ProtoData::CostumeItemProto& proto);

    Ref<ItemSlot> mItemSlot;
    // Writes into the name and the description below.
    Ref<SkillSlot> mSkillSlot;
    Ref<Label> mItemName;
    Ref<Label> mDescription;
    Ref<Label> mRightText;
    Ref<Object> mItemIconInfoRoot;
    Ref<Object> mItemInfoRoot;
    Ref<Label> mGradeText;
    Ref<Label> mMainOptionText;
    Ref<Label> mSubOptionText;
    Ref<Object> mPropertyRoot;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
};
