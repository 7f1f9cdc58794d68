/*
 * Declares two windows that work as a pair: one where a player browses the levels of a soul's
 * skill, picks items and starts an enchant, and one that shows how the try went. The enchant
 * window keeps the soul, the enchant type and two separate lists of levels, one for passives and
 * one for the other skills, and the type decides which list counts. It holds a reference to the
 * result window, whose answer is a bool, and its own answer carries no value. Enchanting runs as a
 * routine, so it can span several frames.
 */
#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "ui/window/ResultWindow.h"

#include <map>

class Button;
class Image;
class ItemSlot;
class Label;
class SkillSlot;
class SoulTabInfo;
class SoulTabSkill;

// How an enchant went; the answer is whether the enchant popup stays for another try.
class PopupSkillEnchantResult : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupSkillEnchantResult>& m);

    WindowResult<bool> Open(Shared<BaseSoulData> soul, int skillId, int upgradedSkillId,
                            Enumerations::SkillEnchantType type, bool failed);
    void OnClickRetry();
    // The answer is whatever mMayContinue holds at that moment, and it starts as false. The back
    // button goes through here too, so it gives the same answer as any other way of calling Close.
    void Close() { CloseWindow(mMayContinue); }
    void OnBackButton() override { Close(); }

private:
    std::vector<Ref<Image>> mImage_Skill;
    std::vector<Ref<Label>> mText_SkillName;
    Ref<Label> mText_Title;
    Ref<Image> mImage_FailSkill;
    Ref<Label> mText_FailSkill;
    Ref<Label> mText_Result;
    Ref<Object> mObj_Success;
    Ref<Object> mObj_Fail;
    Ref<Button> mObj_Retry;
    int mCurrentSkillLevel = 0;
    bool mMayContinue = false;
    Shared<BaseSoulData> mSoulData;
};

// Raises one of a soul's three skills a level, for gold and a material, with a chance that a capsule raises.
class PopupSkillEnchant : public PopupWindow<>
{
public:
    static constexpr int MAX_PERCENT = 100;
    enum class SkillType
    {
        Passive,
        Active,
    };

    // Keeps the widgets of one item together with its state, which starts as not selected, with
    // zero for the value and the id.
    struct ConsumableItemInfo
    {
        Ref<Label> Text_Percent;
        Ref<Label> Text_Count;
        Ref<Button> Button_Current;
        Ref<Object> Obj_Disable;
        Ref<Object> Obj_Selected;
        Ref<ItemSlot> Icon;
        bool IsSelected = false;
        int CurrentValue = 0;
        int ProtoID = 0;

        static void Describe(Members<ConsumableItemInfo>& m);
    };
    struct MaterialItemInfo
    {
        Ref<Label> Text_Count;
        Ref<ItemSlot> ItemSlot;

        static void Describe(Members<MaterialItemInfo>& m);
    };

    static void Describe(Members<PopupSkillEnchant>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul, Enumerations::SkillEnchantType type);
    void Setup(Shared<BaseSoulData> soul, Enumerations::SkillEnchantType type);
    void OnClickPrevSkill();
    void OnClickNextSkill();
    void OnClickPercentItems(int index);
    void OnClickEnchant();
    int GetCurrentSkillID() const;
    int GetSelectedItem() const;
    void CheckRetry(bool retry);
    void Close();
    void OnBackButton() override { Close(); }

    // Of the shown level: the levels of its chain, and which of them is shown.
    int ChainLength() const { return static_cast<int>(IsPassive() ? mPassiveList.size() : mSkillList.size()); }
    int CurrentIndex() const { return mCurrentIndex; }

private:
    void OnCreate() override;
    // Passive alone selects mPassiveList. Each other enchant type falls through to mSkillList in
    // ChainLength, so a type added to the enum counts as a skill unless this test changes.
    bool IsPassive() const { return mCurrentType == Enumerations::SkillEnchantType::Passive; }
    void InitItems();
    void SetCurrentSkill();
    // A template because the two chains hold unrelated record types, PassiveProto and SkillProto.
    template <class Record>
    void ShowLevel(const std::vector<Shared<Record>>& chain);
    void SetMaterialItems(int bookId, int bookCount, int itemId, int itemCount, int gold);
    void SetPercentItems();
    void ShowPercent(float percent);
    void SetBrowseButtons();
    Routine CoWaitForEnchant();

    Ref<SkillSlot> mSkillSlot;
    Ref<Label> mText_NeedSoulLevel;
    Ref<Label> mText_MaxSkillLevel;
    std::vector<Ref<Label>> mText_SkillName;
    std::vector<Ref<Label>> mText_SkillDesc;
    std::vector<Ref<Label>> mText_CoolTime;
    Ref<Label> mText_PossiblePercent;
    Ref<Label> mText_NeedMoney;
    std::vector<ConsumableItemInfo> mItemInfo;
    std::vector<MaterialItemInfo> mMaterialInfo;
    Ref<SoulTabSkill> mTabSkill;
    Ref<PopupSkillEnchantResult> mEnchantResult;
    Ref<Button> mBtnCurrentEnchant;
    Ref<Object> mBtnPrevSkill;
    Ref<Object> mBtnNextSkill;
    Ref<SoulTabInfo> mTabInfo;
    std::vector<Shared<ProtoData::ConsumableItemProto>> mList_PercentItems;
    Shared<BaseSoulData> mCurrentSoul;
    float mCurrentPercent = 0;
    Enumerations::SkillEnchantType mCurrentType{};
    int mNeedGold = 0;
    // Keyed by the nested SkillType, not by the Enumerations::SkillEnchantType that mCurrentType
    // holds, so a lookup has to convert first. Reading an absent key with operator[] inserts it
    // with a count of 0.
    std::map<SkillType, int> mDic_MaterialCount;
    std::map<SkillType, int> mDic_CurrentMaterialCount;
    int mCurrentIndex = 0;
    std::vector<Shared<ProtoData::PassiveProto>> mPassiveList;
    std::vector<Shared<ProtoData::SkillProto>> mSkillList;
    Shared<ProtoData::PassiveProto> mCurrentPassiveProto;
    Shared<ProtoData::SkillProto> mCurrentSkillProto;
    RoutineHandle mEnchanting;
};
