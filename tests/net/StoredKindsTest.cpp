#include "devserver/Stored.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace
{
struct Note
{
    static constexpr const char* kName = "note";
    int Value = 0;
};
STORED(Note, Value)

DevServer::FeatureStates StoredNote(int value)
{
    return DevServer::FeatureStates(boost::json::object{{"note", {{"Value", value}}}});
}
} // namespace

// A request may drop a kind, open it again and drop it once more: what it leaves is what is stored as it ends.
TEST(StoredKinds, AKindDroppedAndOpenedAgainIsStoredAsTheRequestLeavesIt)
{
    DevServer::FeatureStates dropped = StoredNote(3);
    dropped.Drop("note");
    EXPECT_EQ(dropped.Changed().at("note"), "");

    DevServer::FeatureStates reopened = StoredNote(3);
    reopened.Drop("note");
    reopened.Get<Note>().Value = 4;
    EXPECT_EQ(boost::json::parse(reopened.Changed().at("note")).at("Value"), 4);

    DevServer::FeatureStates droppedAgain = StoredNote(3);
    droppedAgain.Drop("note");
    droppedAgain.Get<Note>().Value = 4;
    droppedAgain.Drop("note");
    ASSERT_TRUE(droppedAgain.Changed().contains("note"));
    EXPECT_EQ(droppedAgain.Changed().at("note"), "");
}
