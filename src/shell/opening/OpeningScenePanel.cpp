#include "shell/opening/OpeningScenePanel.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(OpeningScenePanel);

namespace
{
constexpr float kWideAspect = 16.f / 9;
// How the hero makes room on a narrower screen.
constexpr float kNarrowScale = 0.98f;
constexpr float kNarrowShift = 0.2f;
constexpr float kNarrowDepth = -1.24f;

constexpr float kFigureSpeed = 1.5f;
constexpr float kCameraSpeed = 2;
constexpr float kRunDelay = 0.5f;

constexpr float kGoalX = -8;
constexpr float kFirstLane = -2;
constexpr float kLaneWidth = 1.5f;
// The share of the remaining way that each covers in a second.
constexpr float kBossPace = 0.3f;
constexpr float kMonsterPace = 0.4f;
constexpr float kHeroPace = 0.5f;

void Play(const Ref<Animator>& animator, std::string_view state, float speed = 1)
{
    if (!animator)
        return;
    animator->Speed = speed;
    animator->Play(state);
}

void Approach(const Ref<Animator>& runner, float lane, float pace)
{
    if (runner)
        runner->Owner().SetPosition(Math::Lerp(runner->Owner().Position(), {kGoalX, 0, lane}, Time::Delta() * pace));
}

void ApproachInLanes(const std::vector<Ref<Animator>>& runners, float pace)
{
    for (size_t index = 0; index < runners.size(); ++index)
        Approach(runners[index], kFirstLane + kLaneWidth * static_cast<float>(index), pace);
}
} // namespace

void OpeningScenePanel::Describe(Members<OpeningScenePanel>& m)
{
    m.Field(NAMED(mMainCharList)).Field(NAMED(mMainCharPos)).Optional(NAMED(mCameraAni)).Optional(NAMED(mBossAni));
    m.Optional(NAMED(mlistAniPlay)).Optional(NAMED(mlistAniMonster));
}

void OpeningScenePanel::SetMainCharPos()
{
    mMainChar = mMainCharList.front();
    for (const Ref<Animator>& candidate : mMainCharList)
        candidate->Owner().SetActive(candidate == mMainChar);

    const Vec2 screen = Screen::Instance().Size();
    const bool isNarrow = screen.x / screen.y < kWideAspect;
    const Vec3 place = mMainCharPos.front();
    mMainChar->Owner().SetLocalScale(Vec3(-1, 1, 1) * (isNarrow ? kNarrowScale : 1));
    mMainChar->Owner().SetLocalPosition(isNarrow ? Vec3(place.x + kNarrowShift, 0, kNarrowDepth) : place);
}

Routine OpeningScenePanel::CoAniStart()
{
    Play(mMainChar, "Play", kFigureSpeed);
    Play(mCameraAni, "ZoomIn", kCameraSpeed);
    co_await Seconds(kRunDelay);

    Play(mBossAni, "Play", kFigureSpeed);
    for (const Ref<Animator>& hero : mlistAniPlay)
        Play(hero, "Run");
    for (const Ref<Animator>& monster : mlistAniMonster)
        Play(monster, "Run");
    mIsRunning = true;
}

void OpeningScenePanel::OnUpdate()
{
    if (!mIsRunning)
        return;
    Approach(mBossAni, 0, kBossPace);
    ApproachInLanes(mlistAniPlay, kHeroPace);
    ApproachInLanes(mlistAniMonster, kMonsterPace);
}
