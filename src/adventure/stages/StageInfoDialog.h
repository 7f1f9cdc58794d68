#pragma once

#include "core/data/records/StageProto.h"
#include "ui/window/DialogBase.h"

class Camera;
class Image;
class Label;
class RawImage;
class RenderTarget;

// The one set of stage monsters that a scene shows at a time, drawn by a camera of its own into a picture.
class StageMonsterViewer : public Component
{
public:
    static void Describe(Members<StageMonsterViewer>& m);
    // Null in a scene without one.
    static Ref<StageMonsterViewer> Instance() { return sInstance; }

    void Show(Shared<ProtoData::StageProto> stage, std::shared_ptr<RenderTarget> texture);
    void Hide();
    // The stage whose monsters are wanted now; null while hidden.
    const Shared<ProtoData::StageProto>& ShownStage() const { return mStageProto; }
    int PlacedCount() const { return static_cast<int>(mLoadedMonsters.size()); }

private:
    void OnCreate() override;
    Routine CoLoadMonsters(Shared<ProtoData::StageProto> stage);

    static inline Ref<StageMonsterViewer> sInstance;

    std::vector<Ref<Object>> mMonsterPos;
    Ref<Object> mBigMonsterPos;
    Ref<Camera> mCamera;
    Shared<ProtoData::StageProto> mStageProto;
    std::vector<Ref<Object>> mLoadedMonsters;
    std::vector<Shared<ProtoData::StageProto>> mLoadingProto;
};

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
    Ref<RawImage> mMonsterImage;
    std::shared_ptr<RenderTarget> mRenderTexture;
};
