/*
 * Declares two tabs of the soul detail view, each filled through its Open override from the soul's
 * record.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibraryDetailPopup.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class SkillSlot;
class SynergyInfoScrollView;

// Leader, passive and active skills, speech and story.
class LibraryDetailTabInfo : public LibraryDetailDialogBase
{
public:
    static void Describe(Members<LibraryDetailTabInfo>& m);
    void Open(SoulProtoRef proto) override;

private:
    // Set by Open and empty until then.
    SoulProtoRef mProto;
    Ref<Object> mLeaderSkillRoot;
    Ref<SkillSlot> mLeaderSkillIcon;
    Ref<SkillSlot> mPassiveSkillIcon;
    // Icons in slot order for the two active skills; ShowSkills stops at the shorter of the two
    // lists, so icons beyond the second are left as they were.
    std::vector<Ref<SkillSlot>> mSkillIcons;
    Ref<Label> mText_Speech;
    Ref<Label> mText_Story;
};

class LibraryDetailTabSynergy : public LibraryDetailDialogBase
{
public:
    static void Describe(Members<LibraryDetailTabSynergy>& m);
    void Open(SoulProtoRef proto) override;

private:
    Ref<SynergyInfoScrollView> mScrollView;
};
