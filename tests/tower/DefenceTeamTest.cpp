/*
 * Checks that a defence team's text is read into ten places whatever it holds, and that a written
 * team reads back the same. Soul ids come from the logged-in account, because Read blanks an id
 * such as 987654321.
 */
#include "tower/DefenceTeam.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class DefenceTeamText : public ScreenFixture
{
protected:
    DefenceTeamText() : ScreenFixture("veteran")
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            mOwned.push_back(id);
    }

    std::vector<int> mOwned;
};
} // namespace

TEST_F(DefenceTeamText, ReadsTenPlacesWhateverTheTextHolds)
{
    ASSERT_GE(mOwned.size(), 3u);
    const int a = mOwned[0];
    const int b = mOwned[1];
    const std::vector<int> empty(10, 0);
    auto withFirst = [&](std::vector<int> ids) {
        ids.resize(10, 0);
        return ids;
    };
    // Places keep their positions: in the last case the unknown id, the "x" and the repeated `a`
    // each become 0, while the first `a` stays second. In the case before it, `b` stands past the
    // tenth place and is dropped.
    const struct
    {
        std::string Text;
        std::vector<int> Expected;
    } cases[] = {
        {"", empty},
        {"not json", empty},
        {R"({"SoulIDs":"nope"})", empty},
        {Format(R"({{"PartyType":"","TeamID":0,"SoulIDs":[{0},{1}]}})", a, b), withFirst({a, b})},
        {Format(R"({{"SoulIDs":[{0},0,0,0,0,0,0,0,0,0,0,0,{1}]}})", a, b), withFirst({a})},
        {Format(R"({{"SoulIDs":[987654321,{0},"x",{0}]}})", a), withFirst({0, a})},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DefenceTeam::Read(text)->SoulIDs, expected) << text;
}

TEST_F(DefenceTeamText, WritesWhatItReads)
{
    auto team = DefenceTeam::Empty();
    // The index counts from 0, so the id is written fourth, with zeros filling the other nine
    // places.
    team->SoulIDs[3] = mOwned.at(0);
    const std::string text = DefenceTeam::Write(*team);
    EXPECT_EQ(text, Format(R"({{"PartyType":"","TeamID":0,"SoulIDs":[0,0,0,{0},0,0,0,0,0,0]}})", mOwned[0]));
    EXPECT_EQ(DefenceTeam::Read(text)->SoulIDs, team->SoulIDs);
}
