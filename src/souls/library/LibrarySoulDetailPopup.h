/*
 * Declares a popup showing one soul's card and skills on a single page, opened with the soul's
 * record.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibrarySoulSlot.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class SkillSlot;

// The one-page view of a soul: its card and its skills.
class LibrarySoulDetailPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibrarySoulDetailPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    // The back button takes the same path as Close, so anything added to closing belongs in Close.
    void OnBackButton() override { Close(); }

private:
    SoulProtoRef mProto;
    Ref<Object> mLeaderSkillRoot;
    Ref<SkillSlot> mLeaderSkillIcon;
    Ref<SkillSlot> mPassiveSkillIcon;
    Ref<LibrarySoulSlot> mSoulSlot;
    // Kept apart from the leader and passive icons, in the vector form that ShowSkills takes for
    // active skills.
    std::vector<Ref<SkillSlot>> mSkillIcons;
};
