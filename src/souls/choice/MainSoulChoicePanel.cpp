/*
 * Lets the player take one soul of a given grade in exchange for a mail. Open gathers the souls of
 * that grade and fills the list, and the tabs filter it by class. Cells report a soul's id, which
 * the panel turns into a place in the list shown. The pick, mLastSelectedData, drives the
 * highlight, the skill details and the model drawn into the panel's texture. Selecting starts a
 * routine that asks for confirmation, claims the mail, shows what came and leaves the window.
 */
#include "souls/choice/MainSoulChoicePanel.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/team/TeamSoulSlot.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/UIAnimation.h"

REGISTER_COMPONENT(SoulChoiceListCell);
REGISTER_COMPONENT(SoulChoiceScrollView);
REGISTER_COMPONENT(PopupSoulChoiceConfirm);
REGISTER_COMPONENT(PopupSoulChoiceResult);
REGISTER_COMPONENT(MainSoulChoicePanel);

namespace
{
constexpr int kTextConfirm = 700103;
constexpr int kModelWidth = 560;
constexpr int kModelHeight = 640;
} // namespace

void SoulChoiceListCell::Describe(Members<SoulChoiceListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSlotData)).Action(NAMED(Clicked));
}

void SoulChoiceListCell::UpdateContent(const Shared<ProtoData::SoulProto>& item)
{
    if (!item)
        return;
    // Cells are reused for other rows, so the id is renewed with the content. Clicked sends this
    // id.
    mProtoId = item->ID;
    mSlotData->Setup(item);
}

void SoulChoiceListCell::OnSelectionUpdate(int selected)
{
    // The 1 is what the panel's IsSelectedFunc returns for the picked soul.
    mSlotData->SetSelected(selected == 1);
}

void SoulChoiceListCell::Clicked()
{
    // The panel is reached through the hub, so a cell in a scene without one ignores the press.
    if (ShellOpeners::HasHub())
        SoulOpeners::MainSoulChoicePanel()->OnClickIndex(mProtoId);
}

std::vector<Shared<ProtoData::SoulProto>> SoulChoiceScrollView::Sort(
    const std::vector<Shared<ProtoData::SoulProto>>& souls, int tab)
{
    if (tab == 0)
        return souls;
    std::vector<Shared<ProtoData::SoulProto>> shown;
    // The tab number is compared with the class enum's value, so the tabs must stay in the enum's
    // order.
    for (const auto& soul : souls)
        if (static_cast<int>(soul->eClassType) == tab)
            shown.push_back(soul);
    return shown;
}

void PopupSoulChoiceConfirm::Describe(Members<PopupSoulChoiceConfirm>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mText_SoulName));
    m.Action(NAMED(OnChoiceConfirm)).Action(NAMED(Close));
}

WindowResult<bool> PopupSoulChoiceConfirm::Open(const Shared<ProtoData::SoulProto>& soul)
{
    const WindowResult<bool> result = OpenWindow();
    mSoulSlot->SetupWithProto(soul, false, false);
    // The confirm text has a SoulName placeholder, filled with the soul's name in the current
    // language.
    mText_SoulName->SetText(
        StringTable::GetFormatString(kTextConfirm, {{"SoulName", StringTable::GetString(soul->iName)}}));
    return result;
}

void PopupSoulChoiceResult::Describe(Members<PopupSoulChoiceResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mText_SoulName)).Field(NAMED(mImage_CardPiecesIcon));
    m.Field(NAMED(mText_CardPiecesNumber)).Action(NAMED(Close));
}

WindowResult<> PopupSoulChoiceResult::Open(const Shared<ProtoData::SoulProto>& soul, int pieces)
{
    const WindowResult<> result = OpenWindow();
    // Icon and number go together: with no pieces gained both are hidden, and 30 pieces read as "X
    // 30".
    mImage_CardPiecesIcon->SetActive(pieces > 0);
    mText_CardPiecesNumber->Owner().SetActive(pieces > 0);
    mText_CardPiecesNumber->SetText(Format("X {0}", pieces));
    mSoulSlot->SetupWithProto(soul, false, false);
    mText_SoulName->SetTextId(soul->iName);
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);
    return result;
}

void MainSoulChoicePanel::Describe(Members<MainSoulChoicePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_SoulInfo)).Field(NAMED(mText_SoulName)).Field(NAMED(mObj_GradeStar));
    m.Field(NAMED(mPassiveSkillSlot)).Field(NAMED(mActiveSkillSlot_1)).Field(NAMED(mActiveSkillSlot_2));
    m.Field(NAMED(mModelImage)).Field(NAMED(mScrollVIew)).Field(NAMED(mChoiceResult)).Field(NAMED(mJobTabGroup));
    m.Field(NAMED(mText_TitleName)).Field(NAMED(mPopupSoulChoiceConfirm));
    m.Action(NAMED(OnClickCell)).Action(NAMED(OnClickDetail)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnClickSelect)).Action(NAMED(OnBackButton));
}

void MainSoulChoicePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // One texture serves the panel for its whole life. The viewer draws the model into it and
    // mModelImage displays it, so a new pick needs no new texture.
    renderTextureImg = std::make_shared<RenderTarget>(kModelWidth, kModelHeight);
    mModelImage->SetTexture(renderTextureImg);
    mScrollVIew->IsSelectedFunc = [this](const Shared<ProtoData::SoulProto>& soul) {
        return soul == mLastSelectedData ? 1 : 0;
    };
}

void MainSoulChoicePanel::OnDisable()
{
    PanelWindow<>::OnDisable();
    // The costume preview uses the same viewer, so the model must not stay on the stage once this
    // panel is gone.
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Hide();
}

WindowResult<> MainSoulChoicePanel::Open(int grade, uint64_t mailId)
{
    const WindowResult<> result = OpenWindow();
    mMailID = mailId;
    mGrade = grade;
    mSelectableSouls.clear();
    for (const auto& soul : DataManager::Souls().Values())
        if (soul->iDefaultGrade == grade)
            mSelectableSouls.push_back(soul);
    mObj_SoulInfo->SetActive(true);
    mScrollVIew->SetCellData(mSelectableSouls);
    // The full list is already set, so the tab is only marked. Its callback, OnValueChangedTab,
    // would filter the list and pick again.
    mJobTabGroup->SelectTabWithoutCallback(0);
    PickFirst();
    OnToRoot = [this] { return Close(); };
    return result;
}

void MainSoulChoicePanel::PickFirst()
{
    const auto& shown = mScrollVIew->CellData();
    // A tab without souls leaves no pick, and OnClickDetail and OnClickSelect then do nothing.
    mLastSelectedData = shown.empty() ? nullptr : shown.front();
    mScrollVIew->UpdateSelection();
    UpdateCharacters(mLastSelectedData);
}

void MainSoulChoicePanel::UpdateCharacters(const Shared<ProtoData::SoulProto>& soul)
{
    if (!soul)
        return;
    if (const auto passive = DataManager::Passives().Find(soul->iPassive))
        mPassiveSkillSlot->SetSkill(passive);
    if (const auto skill = DataManager::Skills().Find(soul->iSkillID01))
        mActiveSkillSlot_1->SetSkill(skill);
    if (const auto skill = DataManager::Skills().Find(soul->iSkillID02))
        mActiveSkillSlot_2->SetSkill(skill);
    mText_SoulName->SetTextId(soul->iName);
    InterfaceUtility::EnableChildGradeStarOther(*mObj_GradeStar, soul->iDefaultGrade, soul->iDefaultGrade,
                                                soul->iDefaultGrade);
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Show(soul, renderTextureImg);
    // CoWaitForSelect runs on this panel, so showing another soul ends one that is still waiting.
    StopAllRoutines();
}

void MainSoulChoicePanel::OnClickCell(int index)
{
    const auto& shown = mScrollVIew->CellData();
    if (index < 0 || index >= std::ssize(shown))
        return;
    mLastSelectedData = shown[index];
    mScrollVIew->UpdateSelection();
    UpdateCharacters(mLastSelectedData);
}

void MainSoulChoicePanel::OnClickIndex(int protoId)
{
    const auto& shown = mScrollVIew->CellData();
    const auto found = std::ranges::find(shown, protoId, [](const auto& soul) { return soul->ID; });
    // An id that is not in the list gives the list's length, which OnClickCell rejects: with three
    // souls shown, a miss gives 3.
    OnClickCell(static_cast<int>(found - shown.begin()));
}

void MainSoulChoicePanel::OnClickDetail()
{
    if (mLastSelectedData)
        SoulOpeners::OpenSoulDetail(mLastSelectedData->ID);
}

void MainSoulChoicePanel::OnValueChangedTab(int tab)
{
    // Filters the full set from Open rather than the list shown, or souls hidden by one tab would
    // be missing from the next.
    mScrollVIew->SetCellData(SoulChoiceScrollView::Sort(mSelectableSouls, tab));
    PickFirst();
}

void MainSoulChoicePanel::OnClickSelect()
{
    if (mLastSelectedData)
        Start(CoWaitForSelect());
}

Routine MainSoulChoicePanel::CoWaitForSelect()
{
    // Held for the whole routine, so the question, the request and the result speak of the same
    // soul even if the field changes during a wait.
    const Shared<ProtoData::SoulProto> picked = mLastSelectedData;
    const WindowResult<bool> answer = mPopupSoulChoiceConfirm->Open(picked);
    co_await answer;
    // A refusal ends the routine and leaves the panel open with its pick, as does a failed request
    // below.
    if (!answer.Value())
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::SelectReceiveMailRequest{.MailID = mMailID, .SelectID = picked->ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const OrderedMap<int, int>& pieces = DataManager::UserData()->OwnedCardPieces;
    // Must be read before Apply, which brings the claim into the player's data. The gain is the
    // difference: 20 pieces before and 50 after show as 30.
    const int piecesBefore = ValueOr(pieces, picked->ID);
    const auto claimed = request.Result().Apply();
    bool cameAsSoul = false;
    for (const Shared<BaseSoulData>& soul : claimed.List_BaseSoul)
    {
        // Remembers whether the pick itself was among the souls that came. If so, its own opener
        // has shown it and the pieces popup is skipped.
        cameAsSoul = cameAsSoul || soul->ProtoID == picked->ID;
        // Awaited inside the loop, so several souls are shown one after another.
        co_await PopupManager::NewSoulOpener(soul);
    }
    if (!cameAsSoul)
        co_await mChoiceResult->Open(picked,
                                     ValueOr(DataManager::UserData()->OwnedCardPieces, picked->ID) - piecesBefore);
    ToRoot();
}

bool MainSoulChoicePanel::Close()
{
    // Hides the canvas and finishes the result, which lets whoever awaits Open go on.
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainSoulChoicePanel::OnBackButton()
{
    // The back button also takes the window off the tracked ones, which Close alone does not do.
    Close();
    UntrackWindow();
}
