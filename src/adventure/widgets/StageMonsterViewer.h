#pragma once

#include "core/data/records/StageProto.h"
#include "engine/scene/Component.h"

class Camera;
class RenderTarget;
namespace ProtoData
{
struct MonsterProto;
}

// The monster that a stage shows in its slot-th place, or null where the stage names none.
Shared<ProtoData::MonsterProto> ShownStageMonster(const ProtoData::StageProto& stage, int slot);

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
