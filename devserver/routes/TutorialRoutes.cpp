#include "devserver/Route.h"

namespace DevServer
{
namespace
{
// The lessons are numbered from 1; 0 is none.
constexpr int kFirstLesson = 1;
constexpr int kLastLesson = 25;

int LessonOf(const Call& call)
{
    const int lesson = call.Body["tutorialTarget"].Int();
    Require(lesson >= kFirstLesson && lesson <= kLastLesson, "InvalidParameter");
    return lesson;
}

// Saving a lesson twice is harmless: the client saves as a lesson starts, and may start it again after a failure.
JsonObject SaveTutorial(Call& call)
{
    call.Player().TutorialsDone.insert(LessonOf(call));
    return {};
}

// No lesson of the sample content hands out gifts, so the answer grants nothing.
JsonObject TutorialReward(Call& call)
{
    LessonOf(call);
    return Wire::WithMoney(call.Player(), {{"items", JsonArray()}, {"cardPieces", JsonArray()}});
}

const Route kSave("/user/tutorial/save", SaveTutorial);
const Route kReward("/user/tutorial/reward", TutorialReward);
} // namespace
} // namespace DevServer
