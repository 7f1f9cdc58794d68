#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/account/Wire.h"
#include "devserver/routes/ArenaRules.h"

namespace DevServer
{
namespace
{
// The lessons are numbered from 1; 0 is none.
constexpr int kFirstLesson = 1;
constexpr int kLastLesson = 25;

// The lessons that hand out a gift, and what each pays for: the second job and attribute temple lessons the first
// level of the skill that their temple raises, the second arena lesson the first arena box opened at once, the
// dispatch lesson the first jewel development.
constexpr int kJobTempleLesson = 9;
constexpr int kAttributeTempleLesson = 11;
constexpr int kArenaLesson = 13;
constexpr int kDispatchLesson = 15;
// The souls that the temple lessons show their skills on.
constexpr int kJobTempleSoul = 104100201;
constexpr int kAttributeTempleSoul = 403100401;

// The gifts that the account has had, so that each comes once.
struct TutorialGifts
{
    static constexpr const char* kName = "tutorialGifts";
    std::set<int> Lessons;
};
STORED(TutorialGifts, Lessons)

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

int SkillGold(const GameTables& tables, int soulId, bool passive)
{
    const auto soul = tables.Souls.Find(soulId);
    if (!soul)
        return 0;
    if (passive)
    {
        const auto skill = tables.Passives.Find(soul->iPassive);
        return skill ? skill->iGold : 0;
    }
    const auto skill = tables.Skills.Find(soul->iSkillID01);
    return skill ? skill->iGold : 0;
}

int FirstJewelDevelopment(const GameTables& tables)
{
    const ProtoData::DispatchProto* first = nullptr;
    for (const auto& row : tables.Dispatchs.Values())
    {
        if (row->Type == Enumerations::DispatchType::Jewel && (!first || row->Level < first->Level))
            first = row.get();
    }
    return first ? first->UseGold : 0;
}

int FirstArenaBoxGems(const Call& call)
{
    const std::vector<int>& boxes = ArenaRules::RewardQueue();
    if (boxes.empty())
        return 0;
    const int box = boxes.front();
    return ArenaRules::GemPrice(call.Tables, box, ArenaRules::OpeningSeconds(call.Tables, box), std::nullopt, call.Now);
}

// Once each, for a lesson that the account has seen; the answer carries the new totals.
JsonObject TutorialReward(Call& call)
{
    const int lesson = LessonOf(call);
    Account& player = call.Player();
    Require(lesson == kJobTempleLesson || lesson == kAttributeTempleLesson || lesson == kArenaLesson ||
                lesson == kDispatchLesson,
            "InvalidParameter");
    Require(player.TutorialsDone.contains(lesson), "InvalidParameter");
    Require(player.State<TutorialGifts>().Lessons.insert(lesson).second, "AlreadyRecvReward");
    switch (lesson)
    {
    case kJobTempleLesson: player.Grant(Currency::Gold, SkillGold(call.Tables, kJobTempleSoul, true)); break;
    case kAttributeTempleLesson:
        player.Grant(Currency::Gold, SkillGold(call.Tables, kAttributeTempleSoul, false));
        break;
    case kArenaLesson: player.Grant(Currency::Gem, FirstArenaBoxGems(call)); break;
    default: player.Grant(Currency::Gold, FirstJewelDevelopment(call.Tables)); break;
    }
    return Wire::WithMoney(player, {{"items", JsonArray()}, {"cardPieces", JsonArray()}});
}

const Route kSave("/user/tutorial/save", SaveTutorial);
const Route kReward("/user/tutorial/reward", TutorialReward);
} // namespace
} // namespace DevServer
