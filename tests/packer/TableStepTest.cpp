/*
 * Runs the packer over small sheets and checks the bundle it writes or the messages it returns.
 * The fixture first writes a minimal set of content that packs without a message, so whatever
 * Packer::Pack reports comes from the sheets a test then writes over it. Headers are taken from
 * the real sheets, and tests name columns, not positions. An empty list of messages means success;
 * the failure tests match the whole list, in order.
 */
#include "core/data/GameTables.h"
#include "core/data/TableAsset.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Strings.h"
#include "tests/packer/PackerFixture.h"

#include <boost/json.hpp>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
// Starts from the real sheets' headers, with no rows but those that a table cannot do without.
class TableStepTest : public PackerFixture
{
protected:
    using Row = std::map<std::string, std::string>;

    // The loop gives every table a sheet with a header alone; the two sheets that need rows come
    // after it, or it would blank them again. The tests rely on text 5 and the icon blaze being
    // the only ones here: those resolve, and text 6 or the icon frost does not.
    TableStepTest()
    {
        Options.Steps = {"tables", "strings", "icons"};
        Write("strings/bundle.txt", "bundle stringtables");
        Write("strings/names.csv", "id,EN\n5,Five");
        Write("art/bundle.txt", "bundle skillicons");
        Write("art/skills.icons", "blaze mdi:fire");
        for (const TableAsset& asset : TableAsset::All())
            WriteSheet(asset.Name, {});
        WriteSheet("enchant_equipment", {{{"sub_type", "RING"}, {"invoke_val01_max", "10"}, {"enchant_locked", ""}}});

        std::string settings = "Key,Value\n";
        // Keeps each real key and sets its value to 0, so "A,25,x" turns into "A,0". The real
        // header is dropped because the string already starts with one.
        for (const std::string& line : RealLines("gamesetting") | std::views::drop(1))
            settings += line.substr(0, line.find(',')) + ",0\n";
        Write("tables/gamesetting.csv", settings);
    }

    static std::vector<std::string> RealLines(std::string_view name)
    {
        const auto path = BuildPaths::Source() / fmt::format("content/tables/{}.csv", name);
        return Strings::SplitNonEmpty(Files::Read(path), "\r\n");
    }

    // Cells that a row does not give are empty, or 0 in the columns that hold sentence parameters.
    void WriteSheet(std::string_view name, const std::vector<Row>& rows)
    {
        const std::string header = RealLines(name).front();
        std::string sheet = header;
        for (const Row& row : rows)
        {
            std::vector<std::string> cells;
            // Cells follow the header's order, whatever the order of the row's keys. A key that
            // the header lacks is never looked up and drops out without an error. Values are
            // joined unquoted, so a comma in one would shift the cells after it.
            for (const std::string& column : Strings::Split(header, ','))
                cells.push_back(ValueOr(row, column, column.starts_with("SentenceVal") ? "0" : ""));
            sheet += "\n" + Strings::Join(cells, ",");
        }
        Write(fmt::format("tables/{}.csv", name), sheet);
    }
};
} // namespace

TEST_F(TableStepTest, PacksSheetsIntoTheBundle)
{
    WriteSheet("skill", {{{"ID", "1"}, {"name", "5"}, {"skill_icon", "blaze"}, {"upgrade_id", "2"}}, {{"ID", "2"}}});
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());

    Output.OpenAll();
    GameTables tables;
    tables.Load(*Assets::Named(TableAsset::kBundle));
    EXPECT_EQ(tables.Skills[1]->sSkillIcon, "blaze");

    // One edited cell changes the hash of the tables' bundle alone, so that a player downloads only that.
    const std::string listed = Files::Read(Output.CdnFolder() / "list.json");
    WriteSheet("skill", {{{"ID", "1"}, {"name", "5"}, {"skill_icon", "blaze"}, {"upgrade_id", "2"}},
                         {{"ID", "2"}, {"name", "5"}}});
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    const boost::json::object before = boost::json::parse(listed).as_object();
    const boost::json::object after = boost::json::parse(Files::Read(Output.CdnFolder() / "list.json")).as_object();
    // The loop below finds entries that are new or changed, not ones that went away; equal sizes
    // rule those out, as long as no name is new.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> changed;
    for (const auto& [name, entry] : after)
        if (!before.contains(name) || before.at(name) != entry)
            changed.emplace_back(name);
    EXPECT_THAT(changed, ElementsAre(TableAsset::kBundle));
}

TEST_F(TableStepTest, ReportsWhatARowNamesInVain)
{
    WriteSheet("skill", {{{"ID", "1"}, {"name", "6"}},
                         {{"ID", "2"}, {"upgrade_id", "3"}},
                         {{"ID", "4"}, {"skill_icon", "frost"}},
                         {{"ID", "5"}, {"main_stat", "LUCK"}}});
    WriteSheet("quest", {{{"ID", "1"}, {"reward_type", "GOLD"}, {"reward_id", "9"}},
                         {{"ID", "2"}, {"reward_type", "CARD_PIECE"}, {"reward_id", "9"}}});
    WriteSheet("raidboss", {{{"ID", "1"}, {"SoundResource", "dirge"}, {"ResistGroup", "0"}}});
    WriteSheet("monster", {{{"ID", "1"}, {"ResourceName", "Wisp"}, {"DefaultAttack", "1/2"}}});
    // The messages come by sheet name and then by line, so monster is first although skill was
    // written first.
    EXPECT_THAT(Packer::Pack(Options),
                ElementsAre(HasSubstr("monster.csv:2: column \"ResourceName\": there is no model Wisp"),
                            HasSubstr("quest.csv:3: column \"reward_id\": there is no row 9 in character.csv"),
                            HasSubstr("raidboss.csv:2: column \"SoundResource\": there is no sound clip dirge"),
                            HasSubstr("skill.csv:2: column \"name\": there is no text 6"),
                            HasSubstr("skill.csv:3: column \"upgrade_id\": there is no row 3 in skill.csv"),
                            HasSubstr("skill.csv:4: column \"skill_icon\": there is no sprite frost"),
                            HasSubstr("skill.csv:5: ProtoData::SkillProto, column \"main_stat\": \"LUCK\" is not")));
}

TEST_F(TableStepTest, ReportsSheetsThatCannotBeLoaded)
{
    Write("tables/stat.csv", "LEVEL,Exp,Hp\n1,2,3");
    Write("tables/typo.csv", "ID");
    WriteSheet("quest", {{{"ID", "7"}}, {{"ID", "7"}}});
    EXPECT_THAT(Packer::Pack(Options), ElementsAre(HasSubstr("quest.csv: key already exsits 7"),
                                                   HasSubstr("stat.csv:2: ProtoData::StatProto, column \"ATK\""),
                                                   HasSubstr("typo.csv: the game has no table")));
}
