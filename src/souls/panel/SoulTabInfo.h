#pragma once

#include "engine/ui/PointerEvent.h"
#include "souls/panel/SoulTabBase.h"

class CostumeSlot;
class EquipSlot;
class Label;
class MainSoulPanel;
class RawImage;
class RenderTarget;
class RuneSlot;
class SoulTabCostume;
class SoulTabEquip;
class SoulTabRune;

// The page that stays open beside the others: the soul's name, level and power, its picture, the slots of what it
// wears, and the button that makes it the player's leader.
class SoulTabInfo : public SoulTabBase
{
public:
    static void Describe(Members<SoulTabInfo>& m);

    void Open(Shared<BaseSoulData> soul) override;
    // After an item change; `newWeapon` asks the model to take its weapon again.
    void RefreshItems(bool newWeapon);
    void ClearItemSelectedMark();

    void OnItemSlotClick(int index);
    void OnRuneSlotClick(int index);
    void OnCostumeSlotClick(int index);
    // Each plays its slot's effect again, or stops it.
    void OnOffEquipEffects(int index, bool isOn) { Replay(mObj_EquipEffects, index, isOn); }
    void OnOffRuneEffectes(int index, bool isOn) { Replay(mObj_RuneEffects, index, isOn); }
    void OnOffCostumeEffects(int index, bool isOn) { Replay(mObj_CostumeEffects, index, isOn); }

    void ToggleViewer();
    void ApplyViewer(bool showIllust);
    void OnLeaderImage(bool isOn);
    void OnClickChangedLeader();

    // Rune slots that are neither locked nor above the soul's level.
    int CanUseRuneCount() const;
    // How many rune slots of owned souls hold this stack.
    int GetUsedRuneCount(uint64_t runeId) const;
    static bool IsRuneSlotOpen(const BaseSoulData& soul, int slot);

    const std::vector<Ref<EquipSlot>>& EquipSlots() const { return mEquipments; }
    const std::vector<Ref<RuneSlot>>& RuneSlots() const { return mRunes; }
    const std::vector<Ref<CostumeSlot>>& CostumeSlots() const { return mCostumes; }

private:
    void OnCreate() override;
    void OnDisable() override;
    static void Replay(const std::vector<Ref<Object>>& effects, int index, bool isOn);
    void RefreshPlusMarks();

    std::vector<Ref<EquipSlot>> mEquipments;
    std::vector<Ref<RuneSlot>> mRunes;
    std::vector<Ref<CostumeSlot>> mCostumes;
    std::vector<Ref<Object>> mObj_EquipEffects;
    std::vector<Ref<Object>> mObj_RuneEffects;
    std::vector<Ref<Object>> mObj_CostumeEffects;
    Ref<RawImage> mIllustImage;
    // What the model is drawn into.
    Ref<RawImage> RenderModelImage;
    Ref<MainSoulPanel> mParentPanel;
    Ref<SoulTabEquip> mEquipmentTab;
    Ref<SoulTabRune> mRuneTab;
    Ref<SoulTabCostume> mCostumeTab;
    std::vector<Ref<Object>> mViewerTabs;
    Ref<Object> mObj_LeaderOff;
    Ref<Object> mObj_LeaderOn;
    Ref<Label> mText_Level;
    Ref<Label> mText_Name;
    Ref<Label> mText_BattlePower;
    OrderedMap<uint64_t, int> mUsingRuneDic;
    std::shared_ptr<RenderTarget> mRenderTexture;
};

// Turns the soul's model as the player drags across its picture.
class SoulTabInfoRotater : public Component, public DragHandler
{
public:
    static void Describe(Members<SoulTabInfoRotater>& m);

    void OnDrag(const PointerEvent& event) override;

    float mRotateSpeed = 1.0f;
};
