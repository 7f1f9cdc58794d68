#pragma once

#include "souls/widgets/SoulCard.h"
#include "ui/tooltips/ToolTipSources.h"

// The portrait card of a soul, or of a bare prototype.
class SoulSlot : public SoulCard, public IToolTipSoul, public IToolTipElementBase
{
public:
    enum class UsePlace
    {
        None,
        // A prototype with the grade and level of the player's own copy.
        MainPanel
    };

    static void Describe(Members<SoulSlot>& m);

    // Null clears the card. `upgrade` allows the mark of a soul that can be improved; the other flags are not read.
    void Setup(Shared<BaseSoulData> soulData, bool isDefaultGrade = false, bool upgrade = false, bool result = false);
    void Setup(Shared<ProtoData::SoulProto> protoData, UsePlace usePlace = UsePlace::None);
    void Clear();

    // Before `Setup`: the arena and the colosseum hide the dispatch mark.
    void SetStageType(Enumerations::StageType type) { mStageType = type; }
    // Another player's items, for the tooltip.
    void SetItemData(ItemMap items) { Dic_Item = std::move(items); }

    void SetSelected(bool show);
    void SetAsTeam(bool show);
    // These four show their mark only where it is true of the soul.
    void SetNewSoul(bool enabled);
    void SetUpgradeSoul(bool enabled);
    void SetDispatch(bool enabled);
    void SetAdventure(bool enabled);
    // Marks how the soul fares against that element.
    void SetupElement(Enumerations::ElementalType elementType);

    bool IsSet() const { return mSlotRoot && mSlotRoot->IsActiveInScene(); }
    bool IsSoulProtoData() const { return mSoulProto != nullptr; }
    int GetSoulDefaultGrade() const { return mSoulProto->iDefaultGrade; }

    Shared<BaseSoulData> GetSoulData() const override { return mSoulData; }
    Shared<ProtoData::SoulProto> GetSoulProto() const override { return mSoulProto; }
    bool IsSoulData() const override { return mSoulData != nullptr; }
    Enumerations::StageType GetStageType() const override { return mStageType; }
    ItemMap GetItemData() const override { return Dic_Item; }
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return mSoulData || mSoulProto; }

    // Empty for the player's own souls.
    ItemMap Dic_Item;

private:
    void ShowPrototype(std::string bundleName, int stars);
    void ShowMarks(bool enabled, bool upgrade);

    bool isPortrait = false;
    bool isCutImage = false;
    Ref<Object> mSlotRoot;
    Ref<Image> mIconImage;
    Ref<Image> mFrameImage;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Object> mNewMark;
    Ref<Object> mSelectMark;
    Ref<Object> selectedTeamMark;
    Ref<Object> mObj_Upgrade;
    Ref<Object> mObj_Dispatch;
    Ref<Object> mObj_Adventure;
    std::vector<Ref<Object>> mObj_UpEffect;
    std::vector<Ref<Object>> mObj_DownEffect;

    Shared<BaseSoulData> mSoulData;
    Shared<ProtoData::SoulProto> mSoulProto;
    Enumerations::StageType mStageType = Enumerations::StageType::NONE;
};
