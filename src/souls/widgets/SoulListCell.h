/*
 * Declares the cells for lists of souls and of prototypes, and the interface through which a soul
 * cell reaches the team window around it. Two of the cells are tooltip sources: one answers with a
 * record, the other with a prototype, and `IsSoulData` tells the tooltip which getter to read. The
 * third only displays its soul and offers no tooltip.
 */
#pragma once

#include "core/state/BaseSoulData.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"

class SoulSlot;

// What the window in which teams are formed offers to the soul cells inside it.
class ITeamSettingPanel
{
public:
    virtual ~ITeamSettingPanel() = default;

    virtual Enumerations::StageType CurrentStageType() const = 0;
    virtual void OnClickSoulDetailInfo(Shared<BaseSoulData> soul) = 0;
};

// The usual cell of a `SoulScrollView`.
class SoulListCell : public Recycling::CellOf<Shared<BaseSoulData>>, public IToolTipSoul, public IToolTipElementBase
{
public:
    // The bits of the list's selection state.
    enum SelectionFlag
    {
        None = 0,
        // Powers of two, so that both can be set at once; a further flag would have to be 4.
        Select = 1,
        Team = 2
    };

    static void Describe(Members<SoulListCell>& m);

    void UpdateContent(const Shared<BaseSoulData>& soul) override;
    void OnSelectionUpdate(int flags) override;
    // Opens the soul's details, inside team formation only.
    void OnPress();

    Shared<BaseSoulData> GetSoulData() const override { return CurrentSoulData; }
    // Null goes with `IsSoulData` being true: `SoulTooltip::Fill` then reads `GetSoulData` alone.
    Shared<ProtoData::SoulProto> GetSoulProto() const override { return nullptr; }
    bool IsSoulData() const override { return true; }
    // Asks the enclosing team panel on each call; `NONE` outside of one.
    Enumerations::StageType GetStageType() const override;
    ItemMap GetItemData() const override { return {}; }
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return CurrentSoulData != nullptr; }

    // Null while the cell is disabled, which also turns its tooltip off; `OnEnable` takes it back
    // from the slot.
    Shared<BaseSoulData> CurrentSoulData;

private:
    void OnEnable() override;
    void OnDisable() override { CurrentSoulData = nullptr; }

    Ref<SoulSlot> mSoulSlot;
};

// A soul's cell that marks the player's leader souls.
class ProfileSoulListCell : public Recycling::CellOf<Shared<BaseSoulData>>
{
public:
    static void Describe(Members<ProfileSoulListCell>& m);

    void UpdateContent(const Shared<BaseSoulData>& soul) override;
    void OnSelectionUpdate(int) override;

private:
    Ref<SoulSlot> mSoulSlot;
    // Active while the cell's soul has the prototype id of one of the player's leader souls.
    Ref<Object> mSetting;
    Shared<BaseSoulData> mSoulData;
};

// A prototype's cell that marks the souls which the player lacks.
class SoulProtoListCell : public Recycling::CellOf<Shared<ProtoData::SoulProto>>,
                          public IToolTipSoul,
                          public IToolTipElementBase
{
public:
    static void Describe(Members<SoulProtoListCell>& m);

    void UpdateContent(const Shared<ProtoData::SoulProto>& proto) override;

    // Null even where the player has the soul; the tooltip gets the record through the prototype.
    Shared<BaseSoulData> GetSoulData() const override { return nullptr; }
    Shared<ProtoData::SoulProto> GetSoulProto() const override { return mCurrentProto; }
    bool IsSoulData() const override { return false; }
    Enumerations::StageType GetStageType() const override { return Enumerations::StageType::NONE; }
    ItemMap GetItemData() const override { return {}; }
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return true; }

private:
    Ref<SoulSlot> mSoulSlot;
    // Active for a soul that has a record but that the player does not have.
    Ref<Object> mObj_HaveNot;
    Shared<ProtoData::SoulProto> mCurrentProto;
};
