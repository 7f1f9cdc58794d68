/*
 * Follows a sheet from CSV text to typed rows and on into the binary asset. Row and Prize describe
 * their columns once, and that description serves both DataParser, which fills rows from named
 * cells, and Binary, which writes and reads them. Doubtful enum names are noted in the
 * ImportSession, while other mistakes throw a SheetError with the line and column.
 */
#include "core/data/enums/ContentEnums.h"
#include "core/data/import/DataParser.h"
#include "engine/reflect/Binary.h"

#include <gmock/gmock.h>

using namespace ProtoData;
using Enumerations::StageDifficulty;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
struct Prize
{
    std::vector<int> Counts;

    // The first placeholder is the index of the prize and the second runs from 1 to 2 in two
    // digits. Wrapped by the "x_{0}" that Row gives, prize 1 reads x_p1_01 and x_p1_02.
    static void Describe(Members<Prize>& m) { m.Numbered("p{0}_{1:d2}", 1, 2, NAMED(Counts)); }
};

struct Row
{
    int ID = 0;
    // Not zero, so that an empty cell that reads as 0 can be told from a column that was skipped.
    float Rate = 9;
    StageDifficulty ByName{};
    StageDifficulty ByValue{};
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    std::vector<Prize> Prizes;
    int Sum = 0;

    void Complete() { Sum = std::accumulate(Numbers.begin(), Numbers.end(), 0); }

    static void Describe(Members<Row>& m)
    {
        m.Column("id", NAMED(ID)).Column("rate", NAMED(Rate)).Column("name", NAMED(ByName));
        // EnumAsValue applies to the column just before it: "value" holds numbers such as 4, while
        // "name" holds names such as HARD.
        m.Column("value", NAMED(ByValue)).EnumAsValue();
        m.Split("numbers", NAMED(Numbers)).Split("words", NAMED(Words));
        // Sum has no column. Complete works it out once the cells are read, and Stored keeps it in
        // the asset.
        m.Nested(0, 1, NAMED(Prizes), "x_{0}").Stored(NAMED(Sum)).AfterImport(&Row::Complete);
    }
};

const std::string kHeader = "id,rate,name,value,numbers,words,x_p0_01,x_p0_02,x_p1_01,x_p1_02\n";

std::vector<Shared<Row>> Import(const std::string& sheet)
{
    ImportSession session;
    return DataParser<Row>::ParseCsvToList(sheet, session);
}
} // namespace

TEST(Csv, CutsQuotedCellsAndCountsLines)
{
    const auto rows = CsvUtility::ParseCsvToList("id, name\r\n1,\"a,b\",extra\r\n\r\n2,\"say \"\"hi\"\", twice\"\r3,");
    std::vector<std::pair<int, std::string>> names;
    for (const CsvRow& row : rows)
        names.emplace_back(row.Line, row.Find("name")->Text);
    EXPECT_THAT(names, ElementsAre(std::pair(2, "a,b"), std::pair(4, "say \"\"hi\"\", twice"), std::pair(5, "")));

    // A repeated column spoils only the rows; a sheet without rows is an empty table.
    EXPECT_THAT(CsvUtility::ParseCsvToList("id,name,id\r\n"), testing::IsEmpty());
}

TEST(TableImport, FillsEveryKindOfColumnAndKeepsItInTheAsset)
{
    // Writing and reading back first makes each check below cover the parser and the asset format
    // together.
    const auto rows =
        Binary::Read<std::vector<Shared<Row>>>(Binary::Write(Import(kHeader + "7,,HARD,4,1/2/3,a//b,1,2,,4")));
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = *rows[0];
    EXPECT_EQ(row.ID, 7);
    EXPECT_EQ(row.Rate, 0);
    EXPECT_EQ(row.ByName, StageDifficulty::Hard);
    EXPECT_EQ(row.ByValue, StageDifficulty::Hell);
    EXPECT_THAT(row.Words, ElementsAre("a", "", "b"));
    EXPECT_THAT(row.Prizes.at(0).Counts, ElementsAre(1, 2));
    // An empty cell becomes 0 and keeps its place, so the 4 stays second.
    EXPECT_THAT(row.Prizes.at(1).Counts, ElementsAre(0, 4));
    EXPECT_EQ(row.Sum, 6);
}

TEST(TableImport, AnUnknownNameReadsAsZeroAndIsNoted)
{
    ImportSession session;
    // Names match by exact case: HARD is known, Hard is not.
    const auto rows = DataParser<Row>::ParseCsvToList(kHeader + "7,1,Hard,1,0,,,,,", session);
    EXPECT_EQ(rows.at(0)->ByName, StageDifficulty{});
    ASSERT_EQ(session.UnknownNames.size(), 1u);
    EXPECT_THAT(session.UnknownNames[0].Report(), HasSubstr("column \"name\": \"Hard\" is not a StageDifficulty"));
}

TEST(TableImport, AMistakeEndsTheImportWithItsPlace)
{
    const std::tuple<std::string, int, std::string> cases[] = {
        {"id\n1", 2, "Row, column \"rate\": DataAttribute found but missing key in actual .csv data - float : rate"},
        {"id, id\n\n1,2", 3, "\"id\" is repeated"},
        {kHeader + "1,2", 2, "2 cells for 10 columns"},
        {kHeader + "1,,,,0,,,,,\n2147483648,,,,0,,,,,", 3, "column \"id\""},
        {kHeader + "1,,,,1//3,,,,,", 2, "column \"numbers\""},
        {kHeader + "1,,,,,,,,,", 2, "column \"numbers\""},
        {kHeader + "1,,,,0,,,,x,", 2, "Prize, column \"x_p1_01\""},
    };
    for (const auto& [sheet, line, report] : cases)
    {
        try
        {
            Import(sheet);
            ADD_FAILURE() << sheet;
        }
        catch (const SheetError& error)
        {
            EXPECT_EQ(error.Line, line) << sheet;
            EXPECT_THAT(error.Report(), HasSubstr(report));
        }
    }
}

TEST(TableImport, ADamagedAssetIsRefused)
{
    using Rows = std::vector<Shared<Row>>;
    const std::string bytes = Binary::Write(Import(kHeader + "7,1,HARD,4,1/2/3,a//b,1,2,3,4"));
    // Each proper prefix must be refused, from the empty one to all but the last byte.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(Binary::Read<Rows>(bytes.substr(0, length)), std::runtime_error) << length;
    EXPECT_THROW(Binary::Read<Rows>(bytes + '\0'), std::runtime_error);
    // The exception type matters here: std::bad_alloc and std::length_error do not derive from
    // std::runtime_error, so a read that simply tried a huge allocation would fail this.
    EXPECT_THROW(Binary::Read<Rows>(bytes.substr(0, 4) + "\xff\xff\xff\xff"), std::runtime_error);
    // An int and a float usually have the same size, so the length cannot give the mismatch away.
    EXPECT_THROW(Binary::Read<std::vector<float>>(Binary::Write(std::vector{1})), std::runtime_error);
}
