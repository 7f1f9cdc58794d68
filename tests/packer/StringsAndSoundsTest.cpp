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
        Write("strings/bundle.txt", "bundle builtin stringtables");
        Write("sounds/bundle.txt", "bundle builtin");
    }
};
} // namespace

TEST_F(StringsAndSounds, EnglishFillsTheGapsAndOnlyMarkedFilesAreBuiltIn)
{
    Write("strings/a.csv", "id,EN,KR\r\n# note\r\n1,Yes,네\r\n2,\"A, \"\"B\"\"\\nC\",\r\n");
    Write("strings/world/bundle.txt", "bundle stringtables");
    Write("strings/world/b.csv", "id,EN\n3,Far\n");
    ASSERT_THAT(Packer::Pack(Options), testing::IsEmpty());

    Output.OpenAll();
    const std::string builtIn = "KR\0content/strings\0001\0네\0002\0A, \"B\"\nC"s;
    EXPECT_EQ(Assets::BuiltIn().Read("L10N/StringTable/KR.strings"), builtIn);
    EXPECT_EQ(Assets::Named("stringtables")->Read("KR.strings"), builtIn + "\0003\0Far"s);
}

TEST_F(StringsAndSounds, MistakesNameTheirFileAndLine)
{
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
    Write("sounds/a.score", "sound loop\ntempo 120\nroom 1\nchords 2 C Am\nfollow pad 1 2 3 1+2+3\n");
    ASSERT_THAT(Packer::Pack(Options), testing::IsEmpty());
    Output.OpenAll();
    EXPECT_FLOAT_EQ(Assets::Find<SoundClip>("loop")->Length(), 2);
}
