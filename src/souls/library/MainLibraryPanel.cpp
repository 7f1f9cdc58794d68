#include "souls/library/MainLibraryPanel.h"

#include "adventure/AdventureOpeners.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "dungeons/DungeonOpeners.h"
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
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ObjectRows.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(LibrarySoulSlot);
REGISTER_COMPONENT(LibraryListCell);
REGISTER_COMPONENT(LibraryScrollView);
REGISTER_COMPONENT(LibraryDetailTabInfo);
REGISTER_COMPONENT(LibraryDetailTabSynergy);
REGISTER_COMPONENT(LibraryAssessmentListCell);
REGISTER_COMPONENT(LibraryAssessmentScrollView);
REGISTER_COMPONENT(LibraryDetailTabBoard);
REGISTER_COMPONENT(LibrarySoulInfo);
REGISTER_COMPONENT(LibraryDetailPopup);
REGISTER_COMPONENT(DropInfoListCell);
REGISTER_COMPONENT(DropInfoScrollView);
REGISTER_COMPONENT(LibraryDropInfoPopup);
REGISTER_COMPONENT(LibraryIllustPopup);
REGISTER_COMPONENT(MainLibraryPanel);
REGISTER_COMPONENT(LibrarySoulDetailPopup);

using namespace OptionalParts;
using namespace NetworkMessages;
using SortKey = LibraryScrollView::SoulSortSubOrder;

namespace
{
constexpr int kTextNotOwned = 3273;
constexpr int kTextVotedUp = 700195;
constexpr int kTextVotedDown = 700196;
constexpr int kTextAlreadyVoted = 700197;
constexpr int kTextStageName = 1195001;
constexpr int kUpgradableRank = 10000;
constexpr int64_t kNotObtained = 2147483647;
constexpr float kToastSeconds = 1;
// In the order of the sort keys.
constexpr std::array kSortKeyTexts{1170004, 1170005, 1170007, 1170002};

Shared<BaseSoulData> Owned(const ProtoData::SoulProto& proto)
{
    const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, proto.ID);
    return soul && soul->HasSoul() ? soul : nullptr;
}

int Pieces(int soulId)
{
    return ValueOr(DataManager::UserData()->OwnedCardPieces, soulId);
}

void ShowElementAndClass(const ProtoData::SoulProto& proto, const Ref<Image>& element, const Ref<Image>& job)
{
    const auto resources = StaticResourceManager::Instance();
    SetSprite(element, resources->AttributeBGs[proto.Elemental]);
    SetSprite(job, resources->ClassIcons[proto.eClassType]);
}

// The leader skill, hidden when the soul has none, the passive and both active skills.
void ShowSkills(const ProtoData::SoulProto& proto, const Ref<Object>& leaderRoot, SkillSlot& leaderIcon,
                SkillSlot& passiveIcon, const std::vector<Ref<SkillSlot>>& skillIcons)
{
    const auto leader = DataManager::LeaderSkills().Find(proto.iLeaderSkillID);
    OptionalParts::Show(leaderRoot, leader != nullptr);
    if (leader)
        leaderIcon.SetSkill(leader);
    passiveIcon.SetSkill(DataManager::Passives().Find(proto.iPassive));
    const std::array skills{proto.iSkillID01, proto.iSkillID02};
    for (size_t slot = 0; slot < skills.size() && slot < skillIcons.size(); ++slot)
        skillIcons[slot]->SetSkill(DataManager::Skills().Find(skills[slot]));
}
} // namespace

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
    mSoulData = Owned(*mSoulProto);
    if (mShiny)
        mShiny->Stop();
    const auto& shown = *mSoulProto;
    ShowElementAndClass(shown, mAttribugeBG, mClassTypeIcon);
    SetSprite(mFrameImage, StaticResourceManager::Instance()->GetSoulFrame(shown.iDefaultGrade));
    InterfaceUtility::EnableGradeStar(mObj_Stars, shown.iDefaultGrade, false);
    mNameText->SetText(StringTable::GetString(shown.iName));
    const int pieces = Pieces(shown.ID);
    if (mDimObject)
    {
        // Pieces in hand leave the name and count clear of the veil.
        Show(mDimObject, !mSoulData);
        mDimObject->SetParent(pieces < 1 ? &Owner() : mSlotRoot.Get());
    }
    StopAllRoutines();
    if (mIllustImage)
        InterfaceExtensionMethods::LoadImageAsync(this, mIllustImage, BundleNames::Illust(), shown.sResourceName);
    if (mIconImage)
        InterfaceExtensionMethods::LoadImageAsync(this, mIconImage, BundleNames::Face_Box(), shown.sResourceName);
    ShowPieces(true);
    RefreshTempMarks();
}

void LibrarySoulSlot::ShowPieces(bool colourAlways)
{
    if (!mCardPieceCount)
        return;
    const int pieces = Pieces(mSoulProto->ID);
    const int needed = mSoulData ? mSoulData->GetNeededCardPiece() : mSoulProto->InitialCardPiece();
    mCardPieceCount->SetText(InterfaceUtility::FormatCurrency(pieces) + "/" + InterfaceUtility::FormatCurrency(needed));
    if (colourAlways || mSoulData)
        mCardPieceCount->SetColor(mSoulData && pieces >= needed ? Color::White()
                                                                : InterfaceUtility::SetColorByCondition(0, 1));
}

void LibrarySoulSlot::RefreshTempMarks()
{
    if (!mSoulProto)
        return;
    mSoulData = Owned(*mSoulProto);
    const bool isNew = mSoulData && mSoulData->IsNewlyAdded();
    Show(mNewMark, isNew);
    if (mShiny)
    {
        mShiny->SetEnabled(isNew);
        if (isNew)
            mShiny->Play();
    }
    ShowPieces(false);
    Show(mUpgradableMark, mSoulData && mSoulData->IsGradeUpgradable());
}

void LibraryListCell::Describe(Members<LibraryListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mSoulSlot));
}

void LibraryListCell::UpdateContent(const SoulProtoRef& proto)
{
    mProto = proto;
    mSoulSlot->Setup(proto);
}

void LibraryListCell::OnSelectionUpdate(int selected)
{
    mSoulSlot->SetSelected(selected == 1);
}

std::vector<SoulProtoRef> LibraryScrollView::Sorted(int characterType, Enumerations::ElementalType element, int sortKey,
                                                    bool descending)
{
    std::vector<SoulProtoRef> souls;
    for (const auto& proto : DataManager::Souls().Values())
        if ((characterType == 0 || static_cast<int>(proto->eClassType) == characterType) &&
            (element == Enumerations::ElementalType::All || proto->Elemental == element))
            souls.push_back(proto);
    const auto byElement = [](const SoulProtoRef& soul) { return SortOrderExtension::GetElementalSortOrder(*soul); };
    const auto sortBy = [&](auto key) {
        std::ranges::stable_sort(souls, [&](const SoulProtoRef& a, const SoulProtoRef& b) {
            const auto ka = key(a);
            const auto kb = key(b);
            return ka != kb ? ka > kb : byElement(a) < byElement(b);
        });
    };
    switch (static_cast<SortKey>(sortKey))
    {
    case SortKey::Grade: sortBy([](const SoulProtoRef& soul) { return soul->iDefaultGrade; }); break;
    case SortKey::Level:
        sortBy([](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            return owned ? owned->Level : 0;
        });
        break;
    case SortKey::Upgradable:
        sortBy([](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            if (!owned)
                return 0;
            return owned->CardPieceCount() + (owned->IsGradeUpgradable() ? kUpgradableRank : 1);
        });
        break;
    case SortKey::GetTime:
        std::ranges::stable_sort(souls, std::less<>(), [](const SoulProtoRef& soul) {
            const auto owned = Owned(*soul);
            return std::pair(owned ? 0 : 1, owned ? owned->GetTime : kNotObtained);
        });
        break;
    }
    if (!descending)
        std::ranges::reverse(souls);
    return souls;
}

void LibraryScrollView::Sort(int characterType, Enumerations::ElementalType element, int sortKey, bool descending)
{
    SetCellData(Sorted(characterType, element, sortKey, descending));
}

void LibraryDetailDialogBase::Describe(Members<LibraryDetailDialogBase>& m)
{
    m.Base<DialogBase>();
}

void LibraryDetailDialogBase::Open(SoulProtoRef)
{
    isOpened = true;
    SetActiveCanvas(true);
}

void LibraryDetailDialogBase::Close()
{
    isOpened = false;
    SetActiveCanvas(false);
}

void LibraryDetailTabInfo::Describe(Members<LibraryDetailTabInfo>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mLeaderSkillRoot)).Field(NAMED(mLeaderSkillIcon));
    m.Field(NAMED(mPassiveSkillIcon)).Field(NAMED(mSkillIcons)).Field(NAMED(mText_Speech)).Field(NAMED(mText_Story));
}

void LibraryDetailTabInfo::Open(SoulProtoRef proto)
{
    LibraryDetailDialogBase::Open(proto);
    mProto = std::move(proto);
    ShowSkills(*mProto, mLeaderSkillRoot, *mLeaderSkillIcon, *mPassiveSkillIcon, mSkillIcons);
    mText_Speech->SetText(StringTable::GetString(mProto->Speech));
    mText_Story->SetText(StringTable::GetString(mProto->Story));
}

void LibraryDetailTabSynergy::Describe(Members<LibraryDetailTabSynergy>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mScrollView));
}

void LibraryDetailTabSynergy::Open(SoulProtoRef proto)
{
    LibraryDetailDialogBase::Open(proto);
    std::vector<Shared<ProtoData::SynergyProto>> rows;
    for (const auto& synergy : DataManager::Synergies().Values())
        if (std::ranges::count(proto->Synergies, synergy->ID) > 0 && !synergy->IsLocked() &&
            synergy->IsCurrentlyAvailable())
            rows.push_back(synergy);
    mScrollView->SetCellData(std::move(rows));
}

void LibraryAssessmentListCell::Describe(Members<LibraryAssessmentListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Comment)).Field(NAMED(mObj_Selected));
    m.Field(NAMED(mText_Good)).Field(NAMED(mText_Bad)).Optional(NAMED(mStars));
    m.Action(NAMED(OnClickUp)).Action(NAMED(OnClickDown));
}

void LibraryAssessmentListCell::UpdateContent(const Shared<AssessmentBoardData>& review)
{
    CurrentData = review;
    mText_Comment->SetText(review->Comment);
    mText_Good->SetText(InterfaceUtility::FormatCurrency(review->UpCount));
    mText_Bad->SetText(InterfaceUtility::FormatCurrency(review->DownCount));
    InterfaceUtility::EnableGradeStar(mStars, review->Star, false);
}

void LibraryAssessmentListCell::OnSelectionUpdate(int selected)
{
    Show(mObj_Selected, selected == 1);
}

void LibraryAssessmentListCell::Vote(int type)
{
    if (const auto board = GetInParents<LibraryDetailTabBoard>())
    {
        board->OnClickCell(*this);
        board->OnClickRecommend(type);
    }
}

void LibraryDetailTabBoard::Describe(Members<LibraryDetailTabBoard>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mInputField_Assessment)).Field(NAMED(mProgress_Stars));
    m.Field(NAMED(mObj_Star)).Field(NAMED(mScrollView)).Field(NAMED(mTabGroup_Order)).Field(NAMED(mButton_Apply));
    m.Field(NAMED(mText_Empty)).Action(NAMED(OnClickStar)).Action(NAMED(EndEmitInputAssessment));
    m.Action(NAMED(OnClickApply)).Action(NAMED(OnValueChangedListType));
}

void LibraryDetailTabBoard::OnCreate()
{
    LibraryDetailDialogBase::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<AssessmentBoardData>& review) {
        return review == mLastAssessmentData ? 1 : 0;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

void LibraryDetailTabBoard::Open(SoulProtoRef proto)
{
    LibraryDetailDialogBase::Open(proto);
    mSoulProto = std::move(proto);
    Init();
}

void LibraryDetailTabBoard::Init()
{
    for (const auto& bar : mProgress_Stars)
        bar->SetFillAmount(0);
    OnClickStar(-1);
    mInputField_Assessment->SetTextSilently("");
    mTabGroup_Order->SelectTabWithoutCallback(0);
    mOrderIndex = 1;
    mButton_Apply->Interactable = false;
    StopAllRoutines();
    Start(CoWaitList());
}

void LibraryDetailTabBoard::OnClickStar(int index)
{
    for (int star = 0; star < std::ssize(mObj_Star); ++star)
        Show(mObj_Star[star], star <= index);
    SetupInteractableApply();
}

int LibraryDetailTabBoard::GetStarCount() const
{
    return static_cast<int>(std::ranges::count_if(mObj_Star, [](const Ref<Object>& star) { return star->IsActive(); }));
}

void LibraryDetailTabBoard::EndEmitInputAssessment(std::string)
{
    SetupInteractableApply();
}

void LibraryDetailTabBoard::SetupInteractableApply()
{
    mButton_Apply->Interactable = !mInputField_Assessment->Text().empty() && GetStarCount() > 0;
}

void LibraryDetailTabBoard::SetupStars(float average)
{
    for (int bar = 0; bar < std::ssize(mProgress_Stars); ++bar)
        mProgress_Stars[bar]->SetFillAmount(std::clamp(average - static_cast<float>(bar), 0.f, 1.f));
}

void LibraryDetailTabBoard::OnValueChangedListType(int tab)
{
    mOrderIndex = tab + 1;
    Start(CoWaitList());
}

void LibraryDetailTabBoard::OnClickCell(int index)
{
    const auto& reviews = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(reviews))
        return;
    mLastAssessmentData = reviews[index];
    mScrollView->UpdateSelection();
}

void LibraryDetailTabBoard::OnClickCell(const LibraryAssessmentListCell& cell)
{
    if (cell.CurrentData)
        mCurrentCellID = cell.CurrentData->ID;
}

void LibraryDetailTabBoard::OnClickApply()
{
    SetupInteractableApply();
    if (mButton_Apply->Interactable)
        Start(CoWaitApply());
}

void LibraryDetailTabBoard::OnClickRecommend(int type)
{
    if (mCurrentCellID != 0)
        Start(CoWaitRecommend(type));
}

Routine LibraryDetailTabBoard::CoWaitList()
{
    Show(&mScrollView->Owner(), false);
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentListRequest{.SkinId = mSoulProto->ID, .OrderType = mOrderIndex}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    Show(&mScrollView->Owner(), true);
    mScrollView->SetCellData(request.Result().RatingList);
    SetupStars(request.Result().AvgStar);
    Show(mText_Empty, request.Result().RatingList.empty());
}

Routine LibraryDetailTabBoard::CoWaitApply()
{
    if (!Owned(*mSoulProto))
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextNotOwned)
            .AsyncResult();
        co_return;
    }
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentCommentRequest{.UserId = DataManager::UserData()->ID,
                                 .SkinId = mSoulProto->ID,
                                 .Star = GetStarCount(),
                                 .Comment = InterfaceUtility::GetFilteredBadWord(mInputField_Assessment->Text())},
        {.Background = true});
    co_await request;
    if (request.IsSucceeded() && request.Result().Result)
        Init();
}

Routine LibraryDetailTabBoard::CoWaitRecommend(int type)
{
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentRecommendRequest{.UserId = DataManager::UserData()->ID, .ID = mCurrentCellID, .VoteType = type},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    if (!request.Result().Result)
    {
        ToastManager::Show(kTextAlreadyVoted, kToastSeconds);
        co_return;
    }
    Init();
    ToastManager::Show(type == 1 ? kTextVotedUp : kTextVotedDown, kToastSeconds);
}

void LibrarySoulInfo::Describe(Members<LibrarySoulInfo>& m)
{
    m.Base<UiComponent>().Field(NAMED(mIllustImage)).Field(NAMED(mAttribugeBG)).Field(NAMED(mClassTypeIcon));
    m.Optional(NAMED(mGradeText)).Field(NAMED(mObj_Stars)).Field(NAMED(mNameText));
}

void LibrarySoulInfo::Setup(SoulProtoRef proto)
{
    mSoulProto = std::move(proto);
    StopAllRoutines();
    ShowElementAndClass(*mSoulProto, mAttribugeBG, mClassTypeIcon);
    if (mGradeText)
        SetSprite(mGradeText, StaticResourceManager::Instance()->GetGradeTextSprite(mSoulProto->iDefaultGrade));
    InterfaceUtility::EnableGradeStar(mObj_Stars, mSoulProto->iDefaultGrade, false);
    mNameText->SetText(StringTable::GetString(mSoulProto->iName));
    InterfaceExtensionMethods::LoadImageAsync(this, mIllustImage, BundleNames::Illust(), mSoulProto->sResourceName);
}

void LibraryDetailPopup::Describe(Members<LibraryDetailPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulInfo)).Field(NAMED(mDetailBase)).Field(NAMED(mTabGroup));
    m.Field(NAMED(mUpgradeButton)).Field(NAMED(mSummonButton)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnOpenUpgradeSoul)).Action(NAMED(OnOpenSummonSoul)).Action(NAMED(Close));
}

WindowResult<> LibraryDetailPopup::Open(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindowAnimated();
    mProto = std::move(proto);
    mTabGroup->SelectTabWithoutCallback(0);
    OnValueChangedTab(0);
    mSoulInfo->Setup(mProto);
    return result;
}

void LibraryDetailPopup::OnValueChangedTab(int index)
{
    for (int page = 0; page < std::ssize(mDetailBase); ++page)
        if (page == index)
            mDetailBase[page]->Open(mProto);
        else
            mDetailBase[page]->Close();
    CurrentIndex = index;
}

void LibraryDetailPopup::OnOpenUpgradeSoul()
{
    if (const auto soul = Owned(*mProto))
        SoulOpeners::SoulPanel()->OpenWithStatTab(soul);
}

void LibraryDetailPopup::OnOpenSummonSoul()
{
    const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, mProto->ID);
    if (soul && !soul->HasSoul())
        Navigation::Goto(Enumerations::MainPanelType::SummonStore);
}

void LibrarySoulDetailPopup::Describe(Members<LibrarySoulDetailPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLeaderSkillRoot)).Field(NAMED(mLeaderSkillIcon)).Field(NAMED(mPassiveSkillIcon));
    m.Field(NAMED(mSoulSlot)).Field(NAMED(mSkillIcons)).Action(NAMED(Close));
}

WindowResult<> LibrarySoulDetailPopup::Open(SoulProtoRef proto)
{
    mProto = std::move(proto);
    ShowSkills(*mProto, mLeaderSkillRoot, *mLeaderSkillIcon, *mPassiveSkillIcon, mSkillIcons);
    mSoulSlot->Setup(mProto);
    return OpenWindowAnimated();
}

void DropInfoListCell::Describe(Members<DropInfoListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Stage)).Field(NAMED(mText_Name)).Action(NAMED(OnClickGo));
}

void DropInfoListCell::UpdateContent(const Shared<ProtoData::StageProto>& stage)
{
    mStage = stage;
    mText_Stage->SetText(StringTable::GetFormatString(kTextStageName, stage->Chapter, stage->Stage));
    // A stage comes in several difficulties under one name.
    mText_Name->SetText(Format("{0}  {1}", StringTable::GetString(stage->Name),
                               StringTable::GetString(StringConstants::STAGE_DIFFICULTIES.at(stage->Difficulty))));
}

void DropInfoListCell::OnClickGo()
{
    if (!mStage)
        return;
    const int stageId = mStage->ID;
    using enum Enumerations::StageType;
    const bool onTheMap = mStage->StageType == DUNGEON || mStage->StageType == BOSS;
    if (const auto window = GetInParents<WindowBase>())
        window->OnBackButton();
    // The other stages that drop pieces are the daily dungeon's.
    if (onTheMap)
        AdventureOpeners::OpenStage(stageId);
    else
    {
        for (const auto& temple : DataManager::Temples().Values())
        {
            if (temple->StageID == stageId)
                return DungeonOpeners::OpenDailyDungeon(temple->StageType, true, temple->DayOfWeek, temple->Difficulty);
        }
    }
}

void LibraryDropInfoPopup::Describe(Members<LibraryDropInfoPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mScrollView)).Field(NAMED(mText_Empty));
    m.Action(NAMED(Close));
}

std::vector<Shared<ProtoData::StageProto>> LibraryDropInfoPopup::StagesDropping(int soulId)
{
    // A stage's drop group is kept in the table of stage drops, the general one serving the rest.
    std::vector<Shared<ProtoData::StageProto>> stages;
    std::set<int> groups;
    for (const ProtoData::ItemDropProtoSet* drops : {&DataManager::ItemDrops(), &DataManager::AdventureItemDrops()})
        if (drops->IsDropGroupExsistWithItemID(soulId))
            for (const auto& row : drops->GetWithItemID(soulId))
                if (row->eMain_Type == Enumerations::RewardType::CARD_PIECE)
                    groups.insert(row->DropID);
    for (const auto& stage : DataManager::Stages().Values())
        if (groups.contains(stage->DropGroupID))
            stages.push_back(stage);
    return stages;
}

WindowResult<> LibraryDropInfoPopup::Open(SoulProtoRef proto)
{
    mSoulProto = std::move(proto);
    mSoulSlot->Setup(mSoulProto);
    auto stages = StagesDropping(mSoulProto->ID);
    Show(mText_Empty, stages.empty());
    mScrollView->SetCellData(std::move(stages));
    return OpenWindowAnimated();
}

void LibraryIllustPopup::Describe(Members<LibraryIllustPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(illust)).Action(NAMED(Close));
}

WindowResult<> LibraryIllustPopup::Open(SoulProtoRef proto)
{
    soulProto = std::move(proto);
    const WindowResult<> result = OpenWindowAnimated();
    InterfaceExtensionMethods::LoadImageAsync(this, illust, BundleNames::Illust(), soulProto->sResourceName);
    return result;
}

void MainLibraryPanel::Describe(Members<MainLibraryPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mSelectedSoulSlot)).Field(NAMED(mOwnedCountText));
    m.Field(NAMED(mSubOrderDropDown)).Field(NAMED(mCharacterTabGroup)).Field(NAMED(mUpgradeButton));
    m.Field(NAMED(mDetailPopup)).Field(NAMED(mDropInfoPopup)).Field(NAMED(illustPopup)).Field(NAMED(mOrderToggle));
    m.Field(NAMED(mNewMark)).Field(NAMED(mUpgradeMark)).Action(NAMED(OnSelectSortTab)).Action(NAMED(RefreshSort));
    m.Action(NAMED(OnOpenDetailPopup)).Action(NAMED(OnOpenUpgradeSoul)).Action(NAMED(OnOpenDropInfoPopup));
    m.Action(NAMED(OnOpenIllustPopup)).Action(NAMED(OnBackButton));
}

void MainLibraryPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    OnToRoot = [this] {
        SetCanvasVisible(false);
        return true;
    };
    mScrollView->IsSelectedFunc = [this](const SoulProtoRef& proto) { return proto == mSelectedProto ? 1 : 0; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
    std::vector<std::string> keys;
    for (const int text : kSortKeyTexts)
        keys.push_back(StringTable::GetString(text));
    mSubOrderDropDown->SetOptions(std::move(keys));
}

void MainLibraryPanel::Prepare()
{
    const auto& souls = DataManager::UserData()->AvailableSouls;
    const auto owned = std::ranges::count_if(souls, [](const auto& entry) { return entry.second->HasSoul(); });
    mOwnedCountText->SetText(InterfaceUtility::FormatCurrency(owned) + "/" +
                             InterfaceUtility::FormatCurrency(DataManager::Souls().Count()));
    mCharacterTabGroup->SelectTabWithoutCallback(0);
    mCharacterType = 0;
    Show(mUpgradeMark, HasUpgradableSoul());
    Show(mNewMark, HasNewSoul());
    Sort(0);
    if (!mSelectedProto && !mScrollView->CellData().empty())
        mSelectedProto = mScrollView->CellData().front();
    if (mSelectedProto)
        mSelectedSoulSlot->Setup(mSelectedProto);
}

WindowResult<> MainLibraryPanel::Open(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindow();
    Prepare();
    if (proto)
        mDetailPopup->Open(proto);
    return result;
}

WindowResult<> MainLibraryPanel::OpenWithProto(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindow();
    Prepare();
    Choose(std::move(proto));
    return result;
}

bool MainLibraryPanel::Close()
{
    StopAllRoutines();
    CloseWindow();
    return true;
}

bool MainLibraryPanel::HasNewSoul()
{
    const auto& souls = DataManager::UserData()->AvailableSouls;
    return std::ranges::any_of(StoredRecords::Instance().GameSave.NewlyAddedSoul, [&](int id) {
        const auto soul = ValueOr(souls, id);
        return soul && soul->HasSoul();
    });
}

bool MainLibraryPanel::HasUpgradableSoul()
{
    return std::ranges::any_of(DataManager::UserData()->AvailableSouls,
                               [](const auto& entry) { return entry.second->IsGradeUpgradable(); });
}

void MainLibraryPanel::OnSelectSortTab(int characterType)
{
    mCharacterType = characterType;
    Sort(characterType);
}

void MainLibraryPanel::RefreshSort()
{
    Sort(mCharacterType);
}

void MainLibraryPanel::Sort(int characterType)
{
    mScrollView->Sort(characterType, Enumerations::ElementalType::All, mSubOrderDropDown->Value(),
                      mOrderToggle->IsOn());
}

void MainLibraryPanel::OnCellClicked(int index)
{
    const auto& souls = mScrollView->CellData();
    if (index >= 0 && index < std::ssize(souls))
        Choose(souls[index]);
}

void MainLibraryPanel::Choose(SoulProtoRef proto)
{
    mSelectedProto = std::move(proto);
    if (const auto owned = Owned(*mSelectedProto))
        owned->SetIsNewlyAdded(false);
    // The library's own new mark waits for the next opening or the return from the soul window.
    mScrollView->UpdateSelection();
    mSelectedSoulSlot->Setup(mSelectedProto);
    mDetailPopup->Open(mSelectedProto);
}

void MainLibraryPanel::SetLeftInfo()
{
    mSelectedSoulSlot->Setup(mSelectedProto);
    const auto owned = Owned(*mSelectedProto);
    if (owned)
        owned->SetIsNewlyAdded(false);
    mUpgradeButton->Interactable = owned && owned->IsGradeUpgradable();
    mScrollView->UpdateSelection();
    Show(mNewMark, HasNewSoul());
}

void MainLibraryPanel::OnOpenDetailPopup()
{
    if (mSelectedProto)
        mDetailPopup->Open(mSelectedProto);
}

void MainLibraryPanel::OnOpenUpgradeSoul()
{
    if (mSelectedProto && Owned(*mSelectedProto))
        Start(CoOpenUpgradeSoul());
}

Routine MainLibraryPanel::CoOpenUpgradeSoul()
{
    co_await SoulOpeners::SoulPanel()->OpenWithStatTab(Owned(*mSelectedProto));
    mScrollView->ReloadData(false, true);
    SetLeftInfo();
    Show(mUpgradeMark, HasUpgradableSoul());
    Show(mNewMark, HasNewSoul());
}

void MainLibraryPanel::OnOpenDropInfoPopup()
{
    if (mSelectedProto)
        mDropInfoPopup->Open(mSelectedProto);
}

void MainLibraryPanel::OnOpenIllustPopup()
{
    if (mSelectedProto)
        illustPopup->Open(mSelectedProto);
}
