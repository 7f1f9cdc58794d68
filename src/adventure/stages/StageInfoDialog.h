#pragma once

#include "ui/window/DialogBase.h"

class Image;
class Label;
class RawImage;
class RenderTarget;
class Texture;

// A stage's picture, recommended power, monsters and star conditions, with the stars already won.
class StageInfoDialog : public DialogBase
{
public:
    static void Describe(Members<StageInfoDialog>& m);

    void Open(int stageId);
    void Close();
    int CurrentStageIndex = 0;

private:
    void OnDisable() override;
    void Refresh();

    // One per monster slot, holding its name, level and element.
    std::vector<Ref<Object>> mMonsterTags;
    std::vector<Ref<Label>> mEnemyNames;
    std::vector<Ref<Label>> mText_Level;
    std::vector<Ref<Image>> mImage_Attribute;
    Ref<Label> mRecommandAttackText;
    std::vector<Ref<Label>> mText_StageClearContion;
    std::vector<Ref<Object>> mObj_Star;
    Ref<RawImage> mBackgroundImage;
    // The template's own picture, for a stage that names none.
    std::optional<std::shared_ptr<Texture>> mBaseBG;
    Ref<RawImage> mMonsterImage;
    std::shared_ptr<RenderTarget> mRenderTexture;
};
