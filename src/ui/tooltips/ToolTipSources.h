#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "engine/runtime/Ref.h"

class Selectable;
class UiRect;
struct BaseSoulData;

namespace ProtoData
{
struct LeaderSkillProto;
struct PassiveProto;
struct SkillProto;
struct SoulProto;
} // namespace ProtoData

// A component that has a tooltip implements this and one of the four below, beside a `ToolTipElement`.
class IToolTipElementBase
{
public:
    virtual ~IToolTipElementBase() = default;

    virtual Ref<UiRect> GetRectTransform() const = 0;
    // A control that must not react while the tooltip shows.
    virtual Ref<Selectable> GetSelectableToDisable() const { return nullptr; }
    virtual bool IsTootipAvailable() const = 0;
};

class IToolTipItem
{
public:
    virtual ~IToolTipItem() = default;

    virtual ItemRepresentation GetItemRepresentation() const = 0;
};

class IToolTipSkill
{
public:
    virtual ~IToolTipSkill() = default;

    virtual Shared<ProtoData::SkillProto> GetActiveSkillProto() const = 0;
    virtual Shared<ProtoData::PassiveProto> GetPassiveSkillProto() const = 0;
    virtual Shared<ProtoData::LeaderSkillProto> GetLeaderSkillProto() const = 0;
    virtual bool IsActiveSkill() const = 0;
    virtual bool IsLeaderSkill() const = 0;
};

class IToolTipString
{
public:
    virtual ~IToolTipString() = default;

    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
};

class IToolTipSoul
{
public:
    virtual ~IToolTipSoul() = default;

    virtual Shared<BaseSoulData> GetSoulData() const = 0;
    virtual Shared<ProtoData::SoulProto> GetSoulProto() const = 0;
    // An owned soul rather than a prototype.
    virtual bool IsSoulData() const = 0;
    virtual Enumerations::StageType GetStageType() const = 0;
    // The items of the soul's owner.
    virtual ItemMap GetItemData() const = 0;
};
