/*
 * Drives the touch scene as a player would, with presses, drags and taps, and checks the hero's
 * event state, animation and place after each. The fixture starts the game, shows the scene and
 * finds the hero's TouchObjectManager, which the tests then watch. A tap is aimed by turning an
 * object's world position into a screen point, and as the hero has to walk there first, the tests
 * wait for a state rather than expect it at once.
 */
#include "battle/view/touch/ObjectEventManager.h"
#include "battle/view/touch/TouchObjectManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "tools/driver/Launch.h"

#include <gmock/gmock.h>

using State = TouchObjectManager::EventState;
using Direction = SwipeDetector::Direction;

namespace
{
class TouchScene : public testing::Test
{
protected:
    TouchScene()
    {
        Game.ShowScene("TouchScene");
        Hero = Scenes::Active().Top().GetInChildren<TouchObjectManager>();
    }

    // The name must exist under the active scene's top object, because the result is dereferenced
    // at once.
    static Object& Named(std::string_view name) { return *Scenes::Active().Top().Find(name); }

    // Where the driver taps to touch that object: the middle of its body on the screen, from the top left.
    static Vec2 OnScreen(const Object& target, float height = 0.6f)
    {
        const Vec3 point = Camera::Main()->WorldToScreen(target.Position() + Vec3(0, height, 0));
        // The camera counts y from the bottom and the driver from the top, so y is turned over: on
        // a screen 720 high, a point at 500 is tapped at 220.
        return {point.x, static_cast<float>(Screen::Instance().Height()) - point.y};
    }

    static Vec2 Middle() { return {640, 360}; }

    static const std::string& Playing(std::string_view name)
    {
        return Named(name).GetInChildren<ModelAnimator>()->Playing();
    }

    void WaitFor(State state, std::string_view what)
    {
        Player.WaitUntil([&] { return Hero->CurEventState == state; }, what);
    }

    // Game has to stay above Player: members are built in order of declaration, and Player is
    // bound to what Game returns.
    Launch Game;
    Driver& Player = Game.Player();
    Ref<TouchObjectManager> Hero;
};
} // namespace

TEST(SwipeDetector, TellsEightDirectionsAndAPlainTouch)
{
    // Here y grows upwards, unlike the driver's pixels. A slight slant still counts as straight:
    // (100, 10) lies about 6 degrees off the axis and is Right. (5, 5) points along a diagonal but
    // is too short to be a swipe, so it gives None.
    const std::pair<Vec2, Direction> cases[] = {
        {{0, 100}, Direction::Up},         {{80, 80}, Direction::UpRight}, {{100, 10}, Direction::Right},
        {{70, -70}, Direction::DownRight}, {{0, -100}, Direction::Down},   {{-70, -70}, Direction::DownLeft},
        {{-100, -20}, Direction::Left},    {{-60, 60}, Direction::UpLeft}, {{5, 5}, Direction::None}};
    for (const auto& [movement, direction] : cases)
        EXPECT_EQ(SwipeDetector::DirectionOf(movement), direction) << movement.x << " " << movement.y;
}

TEST_F(TouchScene, ASwipeWalksTheHeroThatWayAndLettingGoStopsIt)
{
    const Vec3 start = Hero->Owner().Position();
    Player.Press(Middle());
    Player.MoveTo(Middle() + Vec2(200, 0));
    // The finger stays down during these frames, since the hero walks only until it is lifted.
    Player.RunFrames(20);
    EXPECT_EQ(Hero->PlayingAnimation(), "Run");
    Player.Release();
    Player.RunFrames();

    const Vec3 moved = Hero->Owner().Position() - start;
    EXPECT_GT(moved.x, 0.5f) << "Right on the screen is +x";
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_NEAR(Hero->Owner().Forward().x, 1, 0.01f);
    EXPECT_EQ(Hero->PlayingAnimation(), "DefaultA");
}

TEST_F(TouchScene, ATapWalksTheHeroToTheObjectWhichAnswersTheActivity)
{
    Object& sprout = Named("Sprout");
    Player.Tap(OnScreen(sprout, 0.4f));
    EXPECT_EQ(Hero->CurrentTouch.Get(), &sprout);
    EXPECT_EQ(Hero->PlayingAnimation(), "Run");
    WaitFor(State::Harvest, "the harvest");
    const Vec3 offset = sprout.Position() - Hero->Owner().Position();
    // Measured on the ground plane alone, so that a difference in height between hero and sprout
    // doesn't count towards the distance.
    EXPECT_LE(glm::length(Vec2(offset.x, offset.z)), Hero->DistanceFromTarget + 0.01f);
    EXPECT_EQ(Hero->PlayingAnimation(), "Show");

    Player.WaitUntil([] { return Playing("Sprout") == "Damage"; }, "the sprout's answer");
    WaitFor(State::None, "the end of the harvest");
}

TEST_F(TouchScene, APondIsFishedByTwoTapsAndItsSplashGoesAway)
{
    Object& pond = Named("Pond");
    // Counts the pond together with its siblings, as the splash is expected to appear beside it. A
    // pond without a parent is counted among the children of the scene's top object instead.
    const auto splashes = [&] {
        return pond.Parent() ? pond.Parent()->Children().size() : Scenes::Active().Top().Children().size();
    };
    Player.Tap(OnScreen(pond, 0));
    WaitFor(State::Fishing, "the fishing");
    EXPECT_EQ(Hero->PlayingAnimation(), "Channel");
    Player.RunSeconds(3);
    EXPECT_EQ(Hero->CurEventState, State::Fishing) << "The hero fishes until the pond is tapped again";

    // A swipe while the hero fishes is ignored.
    const Vec3 place = Hero->Owner().Position();
    Player.Drag(Middle(), Middle() + Vec2(0, -200));
    EXPECT_EQ(Hero->Owner().Position(), place);
    EXPECT_EQ(Hero->CurEventState, State::Fishing);

    // Taken before the second tap, so that the splash shows as exactly one object more and its
    // removal as a return to this number.
    const size_t before = splashes();
    Player.Tap(OnScreen(pond, 0));
    EXPECT_EQ(Hero->PlayingAnimation(), "Cheer");
    Player.WaitUntil([&] { return splashes() == before + 1; }, "the splash");
    WaitFor(State::None, "the catch");
    // The extra half second lets the effect's own time run out before the objects are counted
    // again.
    Player.RunSeconds(ObjectEventManager::kEffectSeconds + 0.5f);
    EXPECT_EQ(splashes(), before);
}

TEST_F(TouchScene, APondTappedDuringAnotherActivityIsLeftAlone)
{
    Player.Tap(OnScreen(Named("Imp")));
    WaitFor(State::Attack, "the attack");
    // The attack must already be under way here. The tap on the pond may change neither the state
    // nor the animation, and the attack still has to end by itself.
    Player.Tap(OnScreen(Named("Pond"), 0));
    Player.RunFrames();
    EXPECT_EQ(Hero->CurEventState, State::Attack);
    EXPECT_EQ(Hero->PlayingAnimation(), "Attack01");
    WaitFor(State::None, "the end of the attack");
}
