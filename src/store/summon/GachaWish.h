#pragma once

#include "core/data/enums/SoulEnums.h"
#include "core/data/records/SoulProto.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class SoulSlot;

// A soul that may be wished for; the entry of id 0 stands for no wish.
class GachaWishSoulListCell : public Recycling::CellOf<Shared<ProtoData::SoulProto>>
{
public:
    static void Describe(Members<GachaWishSoulListCell>& m);

    void UpdateContent(const Shared<ProtoData::SoulProto>& proto) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<SoulSlot> mSoulSlot;
    Ref<Object> mNoWish;
    Ref<Object> mSelectMark;
};

class GachaWishSoulScrollview : public Recycling::RecyclingList<Shared<ProtoData::SoulProto>>
{
};

// Chooses the wished soul of one class.
class PopupGachaWish : public PopupWindow<int>
{
public:
    static void Describe(Members<PopupGachaWish>& m);

    // The chosen soul's id, 0 for no wish, or -1 when the player leaves without confirming. With the limit set, souls
    // of grade 3 or more cannot be chosen.
    WindowResult<int> Open(Enumerations::CharacterType type, Shared<ProtoData::SoulProto> current, bool limit);
    void OnSelectSoul(int index);
    void OnConfirmButton();
    void OnBackButton() override;

private:
    void OnCreate() override;
    void Finish(int value);

    Ref<GachaWishSoulScrollview> scrollView;
    Ref<Button> mConfirmButton;
    bool mNoUseThreeGrade = false;
    Enumerations::CharacterType mCurrentCharType{};
    Shared<ProtoData::SoulProto> mSelectedProto;
};

// The summon rates by star count.
class PopupProbabilityInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupProbabilityInfo>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }

private:
    std::vector<Ref<Label>> mSoulTitles;
    std::vector<Ref<Label>> mRuneTitles;
    std::vector<Ref<Label>> mSoulRates;
    std::vector<Ref<Label>> mRuneRates;
};
