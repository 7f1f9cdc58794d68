#pragma once

#include "core/state/BaseSoulData.h"
#include "core/stats/StatusHelper.h"
#include "engine/ui/UiComponent.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class SoulProtoScrollView;

// How much health a soul gains from its team's synergies, explained in a tooltip.
class SoulSynergyInfo : public UiComponent, public IToolTipString, public IToolTipElementBase
{
public:
    static void Describe(Members<SoulSynergyInfo>& m);

    // Either may be null: the badge hides.
    void Setup(Shared<BaseSoulData> soul, const SynergyMap* synergies);
    // The fraction that a soul gains, 0.15 for 15 percent.
    static float Bonus(const ProtoData::SoulProto& soul, const SynergyMap& synergies);

    std::string GetTitle() const override;
    std::string GetDescription() const override;
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    bool IsTootipAvailable() const override { return mTooltipAvailable; }

private:
    Shared<BaseSoulData> mSoulData;
    SynergyMap mSynergies;
    bool mTooltipAvailable = false;
    Ref<Label> mText;
};

// One synergy of the list, with the souls that carry it.
class SynergyInfoListCell : public Recycling::CellOf<Shared<ProtoData::SynergyProto>>
{
public:
    static void Describe(Members<SynergyInfoListCell>& m);

    void UpdateContent(const Shared<ProtoData::SynergyProto>& proto) override;
    void OnClickApply();

    Shared<ProtoData::SynergyProto> Proto;
    // The player's owned souls that carry it.
    std::vector<Shared<BaseSoulData>> List_ApplySoulData;

private:
    Ref<Label> mText_Title;
    Ref<Label> mText_Desc;
    Ref<SoulProtoScrollView> mScrollView;
    Ref<Button> mButton_Apply;
};

class SynergyInfoScrollView : public Recycling::RecyclingList<Shared<ProtoData::SynergyProto>>
{
};

// The synergy chosen in the list, with the player's owned souls that carry it.
struct SynergyChoice
{
    Shared<ProtoData::SynergyProto> Proto;
    std::vector<Shared<BaseSoulData>> List;
};

// The list of synergies, from which team formation can fill a team with the souls of one of them. It answers no
// value unless a row's apply button was used.
class PopupSynergyInfo : public PopupWindow<std::optional<SynergyChoice>>
{
public:
    using Result = SynergyChoice;

    static void Describe(Members<PopupSynergyInfo>& m);

    WindowResult<std::optional<Result>> Open();
    void OnClickApply(const SynergyInfoListCell& cell);
    void Close() { CloseWindow(std::nullopt); }
    void OnBackButton() override { Close(); }

    // The rows in their order: those that the player's souls can complete first, then by id.
    static std::vector<Shared<ProtoData::SynergyProto>> Rows();

private:
    Ref<SynergyInfoScrollView> mScrollView;
};
