/*
 * Packs small string tables and scores, and checks the packed tables byte for byte, the length of
 * a sound, and the messages for mistakes. Errors come back from the packer as a list, while
 * warnings go to a callback in the options and do not stop the packing. The fixture writes the two
 * markers that the tests build on, and a marker in a deeper folder takes over for the files below
 * it.
 */
#include "engine/audio/SoundClip.h"
#include "tests/packer/PackerFixture.h"

using namespace std::string_literals;
using testing::ContainsRegex;
using testing::ElementsAre;

namespace
{
class StringsAndSounds : public PackerFixture
{
protected:
    StringsAndSounds()
    {
        Options.Steps = {"strings", "sounds"};
        // A marker may name two bundles: these strings go both into the application and into the
        // downloaded table.
        Write("strings/bundle.txt", "bundle builtin stringtables");
        Write("sounds/bundle.txt", "bundle builtin");
    }
};
} // namespace

TEST_F(StringsAndSounds, EnglishFillsTheGapsAndOnlyMarkedFilesAreBuiltIn)
{
    // One table with Windows line ends, a note to skip, doubled quotes, a written \n that becomes
    // a line break, and an empty Korean text, for which the English one stands in.
    Write("strings/a.csv", "id,EN,KR\r\n# note\r\n1,Yes,네\r\n2,\"A, \"\"B\"\"\\nC\",\r\n");
    Write("strings/world/bundle.txt", "bundle stringtables");
    Write("strings/world/b.csv", "id,EN\n3,Far\n");
    ASSERT_THAT(Packer::Pack(Options), testing::IsEmpty());

    Output.OpenAll();
    // A table is the language, the source folder, and then ids and texts in turn, divided by zero
    // bytes. An octal escape takes three digits at most, so \0001 is a zero byte and the digit 1.
    // The s suffix keeps the text from ending at the first zero.
    const std::string builtIn = "KR\0content/strings\0001\0네\0002\0A, \"B\"\nC"s;
    EXPECT_EQ(Assets::BuiltIn().Read("L10N/StringTable/KR.strings"), builtIn);
    // The downloaded table holds the built-in rows as well, followed by those of the world folder.
    EXPECT_EQ(Assets::Named("stringtables")->Read("KR.strings"), builtIn + "\0003\0Far"s);
}

TEST_F(StringsAndSounds, TranslationsJoinTheirEnglishRowsAndEnglishShowsWhereTheyLag)
{
    std::vector<std::string> warnings;
    Options.Warn = [&](const std::string& warning) { warnings.push_back(warning); };
    // A translation lies under the folder of its language at the same path as its English file,
    // and the rows meet by their ids.
    Write("strings/a.csv", "id,EN\n1,Yes\n2,\"{0} of [#Name]\"\n");
    Write("strings/world/bundle.txt", "bundle stringtables");
    Write("strings/world/b.csv", "id,EN\n3,Far\n");
    Write("strings/KR/a.csv", "id,KR\n1,네\n2,[#Name]의 {0}\n");
    Write("strings/KR/world/b.csv", "id,KR\n3,멀리\n");
    Write("strings/JP/a.csv", "id,JP\n1,はい\n");
    ASSERT_THAT(Packer::Pack(Options), testing::IsEmpty());

    Output.OpenAll();
    // Placeholders may change places in a translation, as long as they are all there.
    EXPECT_EQ(Assets::BuiltIn().Read("L10N/StringTable/KR.strings"),
              "KR\0content/strings\0001\0네\0002\0[#Name]의 {0}"s);
    EXPECT_EQ(Assets::Named("stringtables")->Read("JP.strings"),
              "JP\0content/strings\0001\0はい\0002\0{0} of [#Name]\0003\0Far"s);
    EXPECT_THAT(warnings, testing::Contains(ContainsRegex("2 of 3 texts have no JP translation.*a.csv:3")));
    EXPECT_THAT(warnings, testing::Not(testing::Contains(ContainsRegex(" KR "))));
}

TEST_F(StringsAndSounds, ATranslationNamesAKnownIdOnceAndKeepsEveryPlaceholder)
{
    // The Korean text of id 1 drops one placeholder and adds another, which makes two errors. Id 2
    // is translated in both places, and id 9 has no English row.
    Write("strings/a.csv", "id,EN,KR\n1,\"{0}, [#Count]\",\n2,Two,둘\n");
    Write("strings/KR/a.csv", "id,KR\n1,{0} {1}\n2,또 둘\n9,아홉\n");
    EXPECT_THAT(
        Packer::Pack(Options),
        testing::UnorderedElementsAre(ContainsRegex("a.csv:2: the KR text lacks \\[#Count\\]"),
                                      ContainsRegex("a.csv:2: the KR text has \\{1\\}, which the English one has not"),
                                      ContainsRegex("KR/a.csv:3: the id 2 has another KR text"),
                                      ContainsRegex("KR/a.csv:4: no English text has the id 9")));
}

TEST_F(StringsAndSounds, MistakesNameTheirFileAndLine)
{
    // The packer goes on after a mistake, so one run reports them all, file by file in the order
    // of their lines. A row may be short, as 1 is, but not too long.
    Write("sounds/a.score", "sound a\nplay bell 1 1 H4\nsound b\nplay kazoo 1 1 C4\nsound c\n");
    Write("strings/a.csv", "id,EN,KR\n1,Yes\n2,,네\n3,a,b,c\nx,y\n4,\"open\n");
    Write("strings/b.csv", "id,EN\n\n1,Again\n");
    Write("strings/c.csv", "id,XX\n");
    EXPECT_THAT(Packer::Pack(Options),
                ElementsAre(ContainsRegex("a.score:2: .*not a note"), ContainsRegex("a.score:4: unknown instrument"),
                            ContainsRegex("a.score:5: .*no notes"), ContainsRegex("a.csv:3: .*English"),
                            ContainsRegex("a.csv:4: too many"), ContainsRegex("a.csv:5: .*not a string id"),
                            ContainsRegex("a.csv:6: .*not closed"), ContainsRegex("b.csv:3: .*a.csv:2"),
                            ContainsRegex("c.csv:1: unknown language")));
}

TEST_F(StringsAndSounds, ALoopIsExactlyAsLongAsItsChords)
{
    // At tempo 120 a beat lasts half a second. Two chords of 2 beats are 4 beats, or 2 seconds; a
    // longer clip would leave a gap or a stumble where the loop starts again.
    Write("sounds/a.score", "sound loop\ntempo 120\nroom 1\nchords 2 C Am\nfollow pad 1 2 3 1+2+3\n");
    ASSERT_THAT(Packer::Pack(Options), testing::IsEmpty());
    Output.OpenAll();
    EXPECT_FLOAT_EQ(Assets::Find<SoundClip>("loop")->Length(), 2);
}
