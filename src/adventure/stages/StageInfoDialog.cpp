/*
 * Shows what awaits the player in a stage: background, recommended power, monsters, stars and
 * clear conditions. Open stores the stage id and Refresh draws everything from it, so calling Open
 * again with the same id redraws the dialog. The monster models are drawn by a shared viewer into
 * a render target that this dialog owns and shows as a picture.
 */
#include "adventure/stages/StageInfoDialog.h"

#include "adventure/stages/StoryStages.h"
#include "adventure/widgets/StageMonsterViewer.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringTable.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "souls/SoulOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"

REGISTER_COMPONENT(StageInfoDialog);

namespace
{
constexpr const char* kBackgrounds = "interface_bg";
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 320;
} // namespace

void StageInfoDialog::Describe(Members<StageInfoDialog>& m)
{
    m.Field(NAMED(mMonsterTags)).Field(NAMED(mEnemyNames)).Field(NAMED(mText_Level)).Field(NAMED(mImage_Attribute));
    m.Field(NAMED(mRecommandAttackText)).Field(NAMED(mText_StageClearContion)).Field(NAMED(mObj_Star));
    m.Field(NAMED(mBackgroundImage)).Optional(NAMED(mMonsterImage));
}

void StageInfoDialog::Open(int stageId)
{
    CurrentStageIndex = stageId;
    SetActiveCanvas(true);
    Refresh();
}

void StageInfoDialog::Close()
{
    SetActiveCanvas(false);
}

// Hides the shared viewer whenever the dialog is disabled, whichever way that came about; Close
// itself only turns the canvas off.
void StageInfoDialog::OnDisable()
{
    DialogBase::OnDisable();
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
}

void StageInfoDialog::Refresh()
{
    const StoryStages::Row stage = DataManager::Stages().Find(CurrentStageIndex);
    if (!stage)
        return;
    // Stars go dark first because a stage without an open-stage record skips the block that lights
    // them, and would keep the last stage's stars.
    for (const Ref<Object>& star : mObj_Star)
        star->SetActive(false);
    // The layout's own background is kept once, before a load can replace it, so a stage that
    // names no picture can return to it.
    if (!mBaseBG)
        mBaseBG = mBackgroundImage->GetTexture();
    if (stage->ResourceImage.empty())
        mBackgroundImage->SetTexture(*mBaseBG);
    else
        InterfaceExtensionMethods::LoadImageAsync(this, mBackgroundImage, kBackgrounds, stage->ResourceImage);
    mRecommandAttackText->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(*stage)));

    // Every slot is set, so that a stage with fewer monsters shows none of the last one's.
    const auto& elements = StaticResourceManager::Instance()->AttributeBGs;
    for (int slot = 0; slot < std::ssize(mEnemyNames); ++slot)
    {
        // With three name slots and two monsters, slot 2 gets null and its tag is hidden. The tag,
        // level and element lists need at least as many entries as the names, or at() throws.
        const auto monster = slot < std::ssize(stage->ShowMonsterIndexes) ? ShownStageMonster(*stage, slot) : nullptr;
        mMonsterTags.at(slot)->SetActive(monster != nullptr);
        if (!monster)
            continue;
        mEnemyNames[slot]->SetText(StringTable::GetString(monster->iName));
        mText_Level.at(slot)->SetText(InterfaceUtility::FormatLevel(monster->iLevel));
        mImage_Attribute.at(slot)->SetSprite(elements[monster->Elemental]);
    }

    if (const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stage->ID))
    {
        InterfaceUtility::EnableStageStars(mObj_Star, *open);
        if (const auto sweep = DataManager::Sweeps().Find(stage->ID))
            sweep->SetupSweepNames(mText_StageClearContion);
    }

    // Made at the first refresh and reused for later stages; the picture and the viewer must share
    // this one target for the monsters to appear.
    if (!mRenderTexture)
        mRenderTexture = std::make_shared<RenderTarget>(kViewWidth, kViewHeight);
    if (mMonsterImage)
    {
        mMonsterImage->SetTexture(mRenderTexture);
    }
    // The lobby's soul stage gives way to the monsters.
    SoulOpeners::HideCostumePreview();
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Show(stage, mRenderTexture);
}
