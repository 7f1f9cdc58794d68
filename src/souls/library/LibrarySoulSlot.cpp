/*
 * Draws one soul's card. Setup writes everything that depends on which soul is shown, then calls
 * RefreshTempMarks for the parts that change with the user's progress: the new mark, the shine,
 * the piece count and the upgrade mark. RefreshTempMarks can also be called alone later, and looks
 * up ownership again each time. Both draw the count through ShowPieces, with a flag that decides
 * whether the colour of a card not owned is touched.
 */
#include "souls/library/LibrarySoulSlot.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shine.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "souls/library/LibrarySouls.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(LibrarySoulSlot);

using namespace OptionalParts;
using namespace NetworkMessages;
using namespace LibrarySouls;

namespace
{
// Read from the user data on each call, so the card does not keep a count that could go stale.
int Pieces(int soulId)
{
    return ValueOr(DataManager::UserData()->OwnedCardPieces, soulId);
}
} // namespace

// Parts described as Optional may be absent from a card's layout, so code that uses one has to
// test it first, as Setup does with the illustration, the icon, the veil and the shine.
void LibrarySoulSlot::Describe(Members<LibrarySoulSlot>& m)
{
    m.Base<UiComponent>().Optional(NAMED(mIllustImage)).Field(NAMED(mSlotRoot)).Optional(NAMED(mIconImage));
    m.Field(NAMED(mFrameImage)).Field(NAMED(mAttribugeBG)).Field(NAMED(mClassTypeIcon)).Field(NAMED(mObj_Stars));
    m.Field(NAMED(mNewMark)).Optional(NAMED(mSelectMark)).Field(NAMED(mUpgradableMark)).Field(NAMED(mNameText));
    m.Optional(NAMED(mCardPieceCount)).Optional(NAMED(mDimObject)).Optional(NAMED(mShiny));
}

void LibrarySoulSlot::Setup(SoulProtoRef proto)
{
    mSoulProto = std::move(proto);
    // Null means not owned, and the rest of the class relies on that.
    mSoulData = Owned(*mSoulProto);
    // A card may be set up again for another soul, so a shine still playing for the last one is
    // stopped; RefreshTempMarks starts it again if the new soul calls for it.
    if (mShiny)
        mShiny->Stop();
    const auto& shown = *mSoulProto;
    ShowElementAndClass(shown, mAttribugeBG, mClassTypeIcon);
    // Frame and stars both use the default grade from the soul's record, so an owned soul's card
    // does not show its current grade here.
    SetSprite(mFrameImage, StaticResourceManager::Instance()->GetSoulFrame(shown.iDefaultGrade));
    InterfaceUtility::EnableGradeStar(mObj_Stars, shown.iDefaultGrade, false);
    mNameText->SetText(StringTable::GetString(shown.iName));
    const int pieces = Pieces(shown.ID);
    if (mDimObject)
    {
        // Pieces in hand leave the name and count clear of the veil.
        Show(mDimObject, !mSoulData);
        // Set on each Setup in either direction, because a reused card may have had the other
        // parent. With 0 pieces the veil goes under the component's own object, with 1 or more
        // under mSlotRoot.
        mDimObject->SetParent(pieces < 1 ? &Owner() : mSlotRoot.Get());
    }
    // Has to stay ahead of the two loads: it ends work left from the previous soul, whose picture
    // could otherwise arrive late on this card, and placed after them it could stop the new ones.
    StopAllRoutines();
    if (mIllustImage)
        InterfaceExtensionMethods::LoadImageAsync(this, mIllustImage, BundleNames::Illust(), shown.sResourceName);
    if (mIconImage)
        InterfaceExtensionMethods::LoadImageAsync(this, mIconImage, BundleNames::Face_Box(), shown.sResourceName);
    // The flag is true so that the colour is also set for a soul not owned; the refresh on the
    // next line passes false and would leave it as the previous soul had it.
    ShowPieces(true);
    RefreshTempMarks();
}

// The count stands against what the pieces are for: an owned soul's next grade, or the pieces that bring a soul not
// owned yet. The marks' refresh leaves the colour of a card not owned as its filling set it.
void LibrarySoulSlot::ShowPieces(bool colourAlways)
{
    if (!mCardPieceCount)
        return;
    const int pieces = Pieces(mSoulProto->ID);
    // An owned soul with 12 pieces that needs 20 shows 12/20 in the colour for falling short; with
    // 25 it shows 25/20 in white.
    const int needed = mSoulData ? mSoulData->GetNeededCardPiece() : mSoulProto->InitialCardPiece();
    mCardPieceCount->SetText(InterfaceUtility::FormatCurrency(pieces) + "/" + InterfaceUtility::FormatCurrency(needed));
    // White needs ownership as well as enough pieces, so a soul not owned does not turn white even
    // when its count is reached. The fixed 0 and 1 make the other colour independent of the real
    // counts.
    if (colourAlways || mSoulData)
        mCardPieceCount->SetColor(mSoulData && pieces >= needed ? Color::White()
                                                                : InterfaceUtility::SetColorByCondition(0, 1));
}

void LibrarySoulSlot::RefreshTempMarks()
{
    // Lets a refresh or a selection change reach a card that has not been set up yet.
    if (!mSoulProto)
        return;
    // Looked up again because the soul may have been gained since Setup.
    mSoulData = Owned(*mSoulProto);
    const bool isNew = mSoulData && mSoulData->IsNewlyAdded();
    Show(mNewMark, isNew);
    if (mShiny)
    {
        // Enabled before Play, and switched off when the soul is no longer new.
        mShiny->SetEnabled(isNew);
        if (isNew)
            mShiny->Play();
    }
    ShowPieces(false);
    // The null test comes first, so a soul not owned hides the mark without being asked about its
    // grade.
    Show(mUpgradableMark, mSoulData && mSoulData->IsGradeUpgradable());
}
