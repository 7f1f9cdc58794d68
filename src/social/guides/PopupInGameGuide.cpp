/*
 * Shows the guide book: a top tab picks a group, a left tab picks a page in it, and ShowPage()
 * fills the texts and picture from that page's table row. OpenGuide() is registered with
 * PopupManager and loads the window when none is alive, while IngameGuideButton asks PopupManager
 * for its own page. The tab indexes are set first, then MakeLeftTabs() rebuilds the column from
 * them, then the toggles are selected without callbacks and the page is drawn.
 */
#include "social/guides/PopupInGameGuide.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/GuideProtos.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TabGroup.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(PopupInGameGuide);
REGISTER_COMPONENT(IngameGuideButton);

namespace
{
// The pages of each top tab, from its first left tab on.
constexpr GAMEGUILD_TYPE kFirstPages[] = {GAMEGUILD_TYPE::SOUL, GAMEGUILD_TYPE::ADVENTURE};
// Matched by index with kFirstPages; a new top tab needs an entry in both.
constexpr int kPageCounts[] = {7, 8};

// The window that OpenGuide() loaded, reused until Close() clears it.
Ref<PopupInGameGuide> sAlive;

void OpenGuide(GAMEGUILD_TYPE type)
{
    if (!sAlive)
        if (const Ref<Object> loaded = UtilManager::AssetLoadTemplate(BundleNames::ContentsLobby, "PopupIngameGuide"))
            sAlive = loaded->Get<PopupInGameGuide>();
    if (sAlive)
        sAlive->Open(type);
}

const bool kRegistered = PopupManager::GameGuideOpener.Fill(&OpenGuide);
} // namespace

void PopupInGameGuide::Describe(Members<PopupInGameGuide>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTopTabGroup)).Field(NAMED(mLeftTabGroup)).Field(NAMED(mScrollviewParent));
    m.Field(NAMED(mObjTabModel)).Field(NAMED(mTitleText)).Field(NAMED(mSubTitleText)).Field(NAMED(mContentsText));
    m.Field(NAMED(mContentsImg)).Action(NAMED(OnclickedTopTab)).Action(NAMED(OnclickedLeftTab)).Action(NAMED(Close));
}

std::optional<GAMEGUILD_TYPE> PopupInGameGuide::TypeOf(int topTab, int leftTab)
{
    if (topTab < 0 || topTab >= std::ssize(kFirstPages) || leftTab < 0 || leftTab >= kPageCounts[topTab])
        return std::nullopt;
    // Counts on from the group's first type, so the enum must keep each group's types consecutive:
    // (1, 2) gives ADVENTURE + 2, while (1, 8) was refused above, as that group ends at 7.
    return static_cast<GAMEGUILD_TYPE>(static_cast<int>(kFirstPages[topTab]) + leftTab);
}

WindowResult<> PopupInGameGuide::Open(GAMEGUILD_TYPE type)
{
    // Loads the rows and resets both tabs to 0, so the row's own tabs must be set after it.
    const WindowResult<> result = Open();
    mCurrentGuildType = type;
    const auto row = DataManager::IngameGuideProtos().Find(static_cast<uint64_t>(type));
    if (!row)
    {
        Debug::LogError("No guide page " + EnumName(type));
        return result;
    }
    mTopTabIndex = row->Group;
    mLeftTabIndex = row->LeftTabIdx;
    MakeLeftTabs();
    mTopTabGroup->SelectTabWithoutCallback(mTopTabIndex);
    mLeftTabGroup->SelectTabWithoutCallback(mLeftTabIndex);
    ShowPage();
    return result;
}

WindowResult<> PopupInGameGuide::Open()
{
    mListIngameGuide = DataManager::IngameGuideProtos().Values();
    const WindowResult<> result = OpenWindow();
    SetTabIndex();
    MakeLeftTabs();
    mTopTabGroup->SelectTabWithoutCallback(mTopTabIndex);
    return result;
}

void PopupInGameGuide::SetTabIndex()
{
    mTopTabIndex = mLeftTabIndex = 0;
}

void PopupInGameGuide::MakeLeftTabs()
{
    // The list is emptied before its cells are destroyed, so it never holds toggles that are gone.
    for (const Ref<Toggle>& cell : std::exchange(mListItemNew, {}) | std::views::reverse)
        cell->Owner().Destroy();
    for (const Shared<ProtoData::IngameGuideProto>& row : mListIngameGuide)
    {
        if (row->Group != mTopTabIndex)
            continue;
        const Ref<Object> cell = Instantiate(mObjTabModel->Owner(), mScrollviewParent);
        cell->SetActive(true);
        cell->FindDeep("Label")->Get<Label>()->SetTextId(static_cast<int>(row->TabNameId));
        mListItemNew.push_back(cell->Get<Toggle>());
    }
    mLeftTabGroup->RemakeToggles(mListItemNew);
}

void PopupInGameGuide::ShowPage()
{
    // For a pair of tabs outside the groups the type stays as it was, which after Open(type) is
    // the one asked for.
    if (const std::optional<GAMEGUILD_TYPE> type = TypeOf(mTopTabIndex, mLeftTabIndex))
        mCurrentGuildType = *type;
    const auto row = DataManager::IngameGuideProtos().Find(static_cast<uint64_t>(mCurrentGuildType));
    if (!row)
        return;
    mTitleText->SetTextId(row->TitleId);
    mSubTitleText->SetTextId(static_cast<int>(row->TabNameId));
    mContentsText->SetTextId(row->ContentsId);
    mContentsImg->SetSprite(BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Story, row->ResourceName));
}

void PopupInGameGuide::OnclickedTopTab(int index)
{
    if (index == mTopTabIndex)
        return;
    // MakeLeftTabs() filters by mTopTabIndex, so the index must change before the column is built.
    mTopTabIndex = index;
    MakeLeftTabs();
    mTopTabGroup->SelectTabWithoutCallback(index);
    OnclickedLeftTab(0);
}

void PopupInGameGuide::OnclickedLeftTab(int index)
{
    mLeftTabIndex = index;
    mLeftTabGroup->SelectTabWithoutCallback(index);
    ShowPage();
}

void PopupInGameGuide::Close()
{
    CloseWindow();
    // Cleared before the object is destroyed, so the next OpenGuide() loads a new window.
    if (sAlive == this)
        sAlive = nullptr;
    Owner().Destroy();
}

void IngameGuideButton::Describe(Members<IngameGuideButton>& m)
{
    m.Optional(NAMED(mGuideType));
}

void IngameGuideButton::OnCreate()
{
    Get<Button>()->Clicked.Subscribe(this, [this] { PopupManager::Instance()->OpenGameGuide(mGuideType); });
}
