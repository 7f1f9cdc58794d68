#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/stats/StatusHelper.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

class EventStatSlots;
class Grayscale;
class IllustSoulSlot;
class Label;
class SkillSlot;
class SoulSlot;
class SoulSynergyInfo;
class TeamSettingPanel;

// One place of a team: a soul with its skills, event bonuses, battle power and synergy badge, or an empty place.
// Every part is optional, so one class serves the team rows, the formation window and the new-soul popups.
class TeamSoulSlot : public UiComponent
{
public:
    using StageType = Enumerations::StageType;

    static void Describe(Members<TeamSoulSlot>& m);

    // Null empties the card. `onSelected` highlights an empty place as one to fill.
    void Setup(Shared<BaseSoulData> soul, StageType stageType, bool onSelected = false, bool isDefaultGrade = false,
               bool upgrade = false, bool stand = false);
    void SetupWithProto(Shared<ProtoData::SoulProto> proto, bool illust, bool stand);
    void SetPopupType(Enumerations::PopupSoulCollectType type) { mPopupType = type; }
    // The tower-defence placement cost.
    void SetupCostUI(bool show);
    static int GetSoulDefenseCost(const BaseSoulData& soul);
    void SetupElement(Enumerations::ElementalType element);
    void SetupItemData(ItemMap items);
    void SetSelected(bool selected);
    // Another player's empty place is no place to fill.
    void HideAddMark();
    void Glow(bool on);
    void Grayscale(bool on);
    void SetupSynergyInfo(const SynergyMap* synergies);
    // Kept for the popups that call it on closing; the card keeps its pictures.
    void UnloadImage();

    Shared<BaseSoulData> SoulData;

private:
    Ref<SoulSlot> mSoulSlot;
    Ref<IllustSoulSlot> mIllustSoulSlot;
    Ref<Object> onFrame;
    Ref<Object> plusImg;
    Ref<SkillSlot> mActive1Slot;
    Ref<SkillSlot> mActive2Slot;
    Ref<EventStatSlots> mEventStatSlots;
    Ref<Label> txtBattlePower;
    Ref<SoulSynergyInfo> mSynergyInfo;
    Ref<Object> btnRemoveTeamMember;
    Ref<Object> btnInfo;
    Ref<::Grayscale> grayscale;
    Ref<Object> mDefenseCost;
    Ref<Label> mText_DefenseCost;
    Enumerations::PopupSoulCollectType mPopupType = Enumerations::PopupSoulCollectType::Null;
};

// Tells the formation window what the pointer does over one of its team places.
class TeamSoulSlotDragElement : public UiComponent, public PressHandler, public HoverHandler
{
public:
    static void Describe(Members<TeamSoulSlotDragElement>& m);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    int index = 0;

private:
    void OnCreate() override;
    // The window that holds the card.
    Ref<TeamSettingPanel> Panel();

    Ref<TeamSettingPanel> parent;
    Ref<TeamSoulSlot> soulSlot;
};
