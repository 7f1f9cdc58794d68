/*
 * Declares the card that shows one soul across the library's lists and popups. Setup binds it to a
 * soul and must come first; RefreshTempMarks then updates what depends on the user's progress.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class RawImage;
class Shine;
struct BaseSoulData;

using SoulProtoRef = Shared<ProtoData::SoulProto>;

// A soul of the library on its card: owned or not, with its pieces towards the next grade and its marks.
class LibrarySoulSlot : public UiComponent
{
public:
    static void Describe(Members<LibrarySoulSlot>& m);
    void Setup(SoulProtoRef proto);
    void RefreshTempMarks();
    // The flag is not used: a change of selection only refreshes the marks.
    void SetSelected(bool) { RefreshTempMarks(); }
    // The reference is to the card's own member, so it is empty before Setup and changes with the
    // next one; copy it to keep the soul.
    const SoulProtoRef& GetSoulProto() const { return mSoulProto; }

private:
    void ShowPieces(bool colourAlways);

    SoulProtoRef mSoulProto;
    // Null for a soul not owned. Set by Setup and again by each refresh, so ShowPieces can rely on
    // it within those calls.
    Shared<BaseSoulData> mSoulData;
    Ref<RawImage> mIllustImage;
    Ref<Object> mSlotRoot;
    Ref<Image> mIconImage;
    Ref<Image> mFrameImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Object> mNewMark;
    Ref<Object> mSelectMark;
    Ref<Object> mUpgradableMark;
    Ref<Label> mNameText;
    Ref<Label> mCardPieceCount;
    Ref<Object> mDimObject;
    Ref<Shine> mShiny;
};
