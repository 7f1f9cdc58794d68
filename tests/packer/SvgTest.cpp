#include "tools/packer/art/Svg.h"
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "tests/packer/PackerFixture.h"

#include <future>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

// The font stack under the renderer is not safe to use from several threads of a process, so the packer draws pictures
// that hold text in processes of their own, many at once. They must come out exactly as one thread draws them here.
namespace
{
std::string Caption(int number)
{
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40">)"
                       R"(<text x="6" y="28" font-size="22" font-family="Lato" fill="#fc6">Gate {}</text></svg>)",
                       number);
}

std::string ErrorOf(std::string_view document)
{
    try
    {
        Svg::Draw(document, 1);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "drawn";
}
} // namespace

TEST(Svg, PicturesWithTextDrawnInProcessesOfTheirOwnAreThoseDrawnHere)
{
    constexpr int kCaptions = 24;
    constexpr float kDensity = 1.3f;
    std::vector<Bitmap> here;
    for (int number = 0; number < kCaptions; ++number)
        here.push_back(Svg::Draw(Caption(number), kDensity));
    ASSERT_EQ(here[0].Width(), 156);
    ASSERT_TRUE(std::ranges::any_of(here[0].Pixels(), [](const Pixel& pixel) { return pixel.A == 255; }));

    Svg::DrawTextApart(BuildPaths::Binaries() / "pack");
    std::vector<std::future<Bitmap>> apart;
    for (int number = 0; number < kCaptions; ++number)
        apart.push_back(std::async(std::launch::async, [=] { return Svg::Draw(Caption(number), kDensity); }));
    for (int number = 0; number < kCaptions; ++number)
    {
        const Bitmap drawn = apart[number].get();
        EXPECT_EQ(drawn.Width(), here[number].Width());
        EXPECT_TRUE(drawn.Pixels() == here[number].Pixels()) << "Gate " << number;
    }
}

TEST(Svg, ADrawingProcessGivesTheErrorsOfDrawingHereAndOneOfItsOwnWhenItFails)
{
    const std::string documents[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>Gate</svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="10"><text>Gate</text></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg"><text>Gate</text></svg>)",
    };
    std::vector<std::string> here;
    for (const std::string& document : documents)
        here.push_back(ErrorOf(document));
    EXPECT_THAT(here, testing::Not(testing::Contains("drawn")));

    Svg::DrawTextApart(BuildPaths::Binaries() / "pack");
    for (size_t index = 0; index < here.size(); ++index)
        EXPECT_EQ(ErrorOf(documents[index]), here[index]);

    Svg::DrawTextApart("/bin/false");
    EXPECT_EQ(ErrorOf(documents[0]), "the drawing process ended with status 1");
    Svg::DrawTextApart(BuildPaths::Binaries() / "no-such-program");
    EXPECT_THAT(ErrorOf(documents[0]), testing::HasSubstr("cannot start"));
}

// A machine that has packed before reads its drawings from the pack cache, which would hide what drawing them does.
// Here all of the content's are drawn, in parallel, from an empty cache, as on a new machine.
class ContentDrawings : public PackerFixture
{
};

TEST_F(ContentDrawings, AreAllMadeFromAnEmptyCacheWithoutAFault)
{
    Options.Content = BuildPaths::Source() / "content";
    Options.Code = BuildPaths::Source() / "tools/packer";
    Options.Steps = {"drawings"};
    Svg::DrawTextApart(BuildPaths::Binaries() / "pack");
    EXPECT_THAT(Packer::Pack(Options), testing::IsEmpty());

    std::set<std::string> documents;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Options.Content / "art"))
        if (file.path().extension() == ".svg")
            documents.insert(Files::Read(file.path()));
    const auto drawn = std::distance(std::filesystem::directory_iterator(Options.Cache / "art"), {});
    EXPECT_EQ(drawn, std::ssize(documents));
}
