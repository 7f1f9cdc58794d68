/*
 * Declares the popup that lists the stages dropping a soul's pieces, with its recycled list and
 * cell. Open fills the popup for one soul, and each cell acts on its own stage.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibrarySoulSlot.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;

class DropInfoListCell : public Recycling::CellOf<Shared<ProtoData::StageProto>>
{
public:
    static void Describe(Members<DropInfoListCell>& m);
    void UpdateContent(const Shared<ProtoData::StageProto>& stage) override;
    void OnClickGo();

private:
    Ref<Label> mText_Stage;
    Ref<Label> mText_Name;
    // Empty until UpdateContent first runs, which is why OnClickGo tests it.
    Shared<ProtoData::StageProto> mStage;
};

class DropInfoScrollView : public Recycling::RecyclingList<Shared<ProtoData::StageProto>>
{
public:
    // Describes nothing beyond the list base, as this class adds no fields of its own.
    static void Describe(Members<DropInfoScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
};

// The stages whose drops include the soul's pieces.
class LibraryDropInfoPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibraryDropInfoPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    // Static and free of popup state, so the stages for a soul ID can be asked for without opening
    // the window.
    static std::vector<Shared<ProtoData::StageProto>> StagesDropping(int soulId);

private:
    Ref<LibrarySoulSlot> mSoulSlot;
    SoulProtoRef mSoulProto;
    Ref<DropInfoScrollView> mScrollView;
    Ref<Object> mText_Empty;
};
