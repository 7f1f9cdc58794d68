/*
 * Declares the popup that shows a soul's illustration, opened with the soul's record and closed
 * without a value.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibrarySoulSlot.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class RawImage;

// The soul's whole illustration.
class LibraryIllustPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibraryIllustPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }

private:
    Ref<RawImage> illust;
    // Holds on to the record that Open was given.
    SoulProtoRef soulProto;
};
