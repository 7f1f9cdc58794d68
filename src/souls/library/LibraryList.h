/*
 * Declares the library's soul list and its cell. The list sorts and filters on request, and each
 * cell passes its soul on to a LibrarySoulSlot.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibrarySoulSlot.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class LibraryListCell : public Recycling::CellOf<SoulProtoRef>
{
public:
    static void Describe(Members<LibraryListCell>& m);
    void UpdateContent(const SoulProtoRef& proto) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<LibrarySoulSlot> mSoulSlot;
    SoulProtoRef mProto;
};

class LibraryScrollView : public Recycling::RecyclingList<SoulProtoRef>
{
public:
    // Callers pass the key as an int that Sorted casts back, so the order of these names matters:
    // Grade is 0 and GetTime is 3. Inserting one in the middle shifts the meaning of the numbers
    // after it.
    enum class SoulSortSubOrder
    {
        Grade,
        Level,
        Upgradable,
        GetTime,
    };
    static void Describe(Members<LibraryScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
    // Class 0 and element All keep every soul.
    void Sort(int characterType, Enumerations::ElementalType element, int sortKey, bool descending);
    // Returns a new vector and touches no list, so the order can be had without a view.
    static std::vector<SoulProtoRef> Sorted(int characterType, Enumerations::ElementalType element, int sortKey,
                                            bool descending);
};
