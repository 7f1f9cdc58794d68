/*
 * Packs small scratch content folders and looks at what comes out: which bundle a source lands in,
 * how it is stored, what is reused and how mistakes are reported. A test writes its sources, calls
 * the packer, which returns its errors and an empty list on success, and then reads the lists and
 * archives or opens the bundles through Assets. The bundles can be opened only after packing. The
 * fixture's constructor lays down a base set of markers and templates that the tests add to or
 * overwrite, so the expected numbers of bundles and files depend on it.
 */
#include "engine/audio/SoundClip.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Crypto.h"
#include "tests/packer/PackerFixture.h"

#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <fmt/format.h>
#include <ranges>
#include <regex>
#include <thread>
#include <zip.h>

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
// Stands for any asset type: it keeps what the package handed to it.
struct Document
{
    static constexpr std::string_view kExtensions[] = {".xml"};
    static std::shared_ptr<Document> Decode(const AssetFile& file)
    {
        // Document is an aggregate, so the values fill its fields in the order of their
        // declaration. Reordering the fields would swap the text and the path.
        return std::make_shared<Document>(file.Bytes, file.SourcePath);
    }

    std::string Text;
    std::string SourcePath;
};

class PackerTest : public PackerFixture
{
protected:
    // The base content has a marker for each case: templates/shop has none of its own and uses the
    // one above it, title is built in and puts a prefix before its names, and lobby is packaged.
    // The art marker has no sources yet, so it makes no bundle until a test adds a picture.
    PackerTest()
    {
        Options.Steps = {"documents", "drawings", "icons", "atlases", "unique names"};
        Write("templates/bundle.txt", "bundle prefabs/ui");
        Write("templates/shop/Shop.xml", "<Shop/>");
        Write("templates/title/bundle.txt", "# Shown first.\nbundle builtin\nprefix Main/");
        Write("templates/title/Title.xml", "<Title/>");
        Write("templates/lobby/bundle.txt", "bundle prefabs/lobby\npackaged");
        Write("templates/lobby/Lobby.xml", "<Lobby/>");
        Write("art/bundle.txt", "bundle prefabs/sprites");
    }

    // The list of a folder is one JSON object with the bundle names as its keys. A missing or
    // broken list throws and so fails the test.
    static boost::json::object List(const fs::path& folder)
    {
        return boost::json::parse(Files::Read(folder / "list.json")).as_object();
    }

    // Counts from the sprite's top left corner within the atlas, so -1 reaches into the margin
    // around it. It reads the first atlas of prefabs/sprites only, and throws if there is none.
    static Pixel PixelOf(const Sprite& sprite, int x, int y)
    {
        const std::string png = Assets::Named("prefabs/sprites")->Read("atlas/prefabs/sprites-0.png").value();
        return Bitmap::Decode(png, "atlas").At(sprite.Left + x, sprite.Top + y);
    }
};
} // namespace

TEST_F(PackerTest, SourcesGoToTheBundleOfTheNearestMarker)
{
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    Output.OpenAll();

    // Shop.xml is found by its bare name. Its folder shows only in the source path.
    const auto shop = Assets::Named("prefabs/ui")->Load<Document>("Shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Text, "<Shop/>");
    EXPECT_EQ(shop->SourcePath, "content/templates/shop/Shop.xml");
    EXPECT_THAT(Assets::BuiltIn().Names<Document>(), ElementsAre("Main/Title"));

    const std::string lobby = Files::Read(Output.PackageFolder() / "prefabs/lobby");
    // An entry holds the MD5 and the size in bytes of the whole bundle file, so a change to any
    // byte of it shows in the list.
    const boost::json::value entry{{"Item1", Crypto::Md5Hex(lobby)}, {"Item2", lobby.size()}};
    // The two are prefabs/ui and prefabs/lobby. Built-in content is not downloaded, and the art
    // bundle is empty.
    EXPECT_EQ(List(Output.CdnFolder()).size(), 2u);
    EXPECT_EQ(List(Output.CdnFolder()).at("prefabs/lobby"), entry);
    // A packaged bundle has the same entry in both lists, so the copy that ships matches the one
    // for download.
    EXPECT_EQ(List(Output.PackageFolder()), (boost::json::object{{"prefabs/lobby", entry}}));
}

// What is downloaded keeps its files of each kind together, in zstd groups, in the order of their authored files; what
// ships inside the application, read at every start, keeps each file on its own.
TEST_F(PackerTest, DownloadedBundlesGroupTheirFilesByKind)
{
    // The additions bring a second kind of file and a subfolder without a marker, whose name sorts
    // after Shop.xml.
    Write("templates/shop/Cart.xml", "<Cart/>");
    Write("templates/shop/Cart.table", "rows");
    Write("templates/shop/worn/Apron.xml", "<Apron/>");
    Write("templates/lobby/Hall.xml", "<Hall/>");
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());

    // The names are sorted, so the check does not depend on the order in the archive. The archive
    // is only read, so zip_discard is enough to close it.
    const auto entries = [](const fs::path& file) {
        std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
        std::vector<std::string> names;
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index)
            names.emplace_back(zip_get_name(zip.get(), index, 0));
        std::ranges::sort(names);
        return names;
    };
    // Two kinds, .table and .xml, make two groups and a list of them. The lobby is packaged, so it
    // keeps its files apart even in the download folder.
    EXPECT_THAT(entries(Output.CdnFolder() / "prefabs/ui"), ElementsAre(".group-0", ".group-1", ".groups"));
    EXPECT_THAT(entries(Output.CdnFolder() / "prefabs/lobby"), ElementsAre("Hall.xml", "Lobby.xml"));
    EXPECT_THAT(entries(Output.BuiltInFile()), ElementsAre("Main/Title.xml"));
    // Reads the group list, in which the path is the second of the fields that tabs divide, and
    // keeps the order of the lines, as that order is what the test checks.
    const auto grouped = [](const fs::path& file) {
        std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
            zip_fopen(zip.get(), std::string(Package::kGroupList).c_str(), 0), zip_fclose);
        std::string list(64 * 1024, '\0');
        // zip_fread returns -1 on failure. Raising that to 0 gives an empty list and a plain
        // failed check, where the cast alone would ask for an enormous string.
        list.resize(static_cast<size_t>(std::max<zip_int64_t>(zip_fread(entry.get(), list.data(), list.size()), 0)));
        std::vector<std::string> paths;
        for (const auto line : std::views::split(list, '\n'))
        {
            const std::string text(line.begin(), line.end());
            const size_t start = text.find('\t') + 1;
            // The line break at the end leaves an empty last piece, which has no path.
            if (!text.empty())
                paths.push_back(text.substr(start, text.find('\t', start) - start));
        }
        return paths;
    };
    // The order is that of the authored paths within a kind: worn/Apron.xml comes after Shop.xml,
    // though Apron alone would come first.
    EXPECT_THAT(grouped(Output.CdnFolder() / "prefabs/ui"),
                ElementsAre("Cart.table", "Cart.xml", "Shop.xml", "Apron.xml"));

    Output.OpenAll();
    const auto shop = Assets::Named("prefabs/ui");
    // Once opened, the bundle hides its groups: the paths are in the order of their names and
    // files are read as if they were stored singly.
    EXPECT_THAT(shop->Paths(), ElementsAre("Apron.xml", "Cart.table", "Cart.xml", "Shop.xml"));
    EXPECT_EQ(shop->Load<Document>("Apron")->Text, "<Apron/>");
    EXPECT_EQ(shop->Read("Cart.table"), "rows");
    EXPECT_EQ(shop->Load<Document>("Cart")->Text, "<Cart/>");
    EXPECT_EQ(shop->Load<Document>("Cart")->SourcePath, "content/templates/shop/Cart.xml");
}

TEST_F(PackerTest, AHashChangesOnlyWithItsOwnSources)
{
    ASSERT_THAT(Packer::PackIfStale(Options), IsEmpty());
    const auto before = List(Output.CdnFolder());

    // Without its output the packer has to work again, and the same sources must give the same
    // bytes, or players would download unchanged bundles anew.
    fs::remove_all(Output.CdnFolder());
    ASSERT_THAT(Packer::PackIfStale(Options), IsEmpty());
    EXPECT_EQ(List(Output.CdnFolder()), before);

    // Only the bundle of the edited template may get a new entry.
    Write("templates/shop/Shop.xml", "<Shop open='1'/>");
    ASSERT_THAT(Packer::PackIfStale(Options), IsEmpty());
    EXPECT_NE(List(Output.CdnFolder()).at("prefabs/ui"), before.at("prefabs/ui"));
    EXPECT_EQ(List(Output.CdnFolder()).at("prefabs/lobby"), before.at("prefabs/lobby"));

    // Lobby.xml is the only source of its bundle. Both copies have to go with it, or an old bundle
    // would stay behind.
    fs::remove(Options.Content / "templates/lobby/Lobby.xml");
    ASSERT_THAT(Packer::PackIfStale(Options), IsEmpty());
    EXPECT_FALSE(fs::exists(Output.CdnFolder() / "prefabs/lobby"));
    EXPECT_FALSE(fs::exists(Output.PackageFolder() / "prefabs/lobby"));
}

TEST_F(PackerTest, SmallPicturesShareAnAtlasAndKeepTheirLook)
{
    // The frame is authored at 20 by 10 units and drawn at two pixels a unit, as it names no
    // density. Its right border of 3 thus becomes 6 pixels.
    Write("art/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10" data-border="1 2 3 4">
                                <rect width="10" height="10" fill="#f00" opacity=".5"/></svg>)");
    // A density of 1 keeps one pixel for each unit. At 640 by 360 the picture is not put in the
    // shared atlas but has a texture of its own size.
    Write("art/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" data-density="1"/>)");
    Write("art/a.icons", "defaults size=32\nstop mdi:stop tint=#00ff00 back=#0000ff\nflag 🇰🇷\nheart ❤️ size=16");
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    Output.OpenAll();

    const auto frame = Assets::Find<Sprite>("frame");
    EXPECT_EQ(frame->Size(), Vec2(20, 10));
    EXPECT_EQ(frame->Border.Right, 6);
    // The margin repeats the colour of the edge, so that smoothing at the border does not pick up
    // a neighbour. An opacity of .5 is stored as 128.
    EXPECT_EQ(PixelOf(*frame, -1, -1), (Pixel{255, 0, 0, 128}));
    // Pixel 30 is unit 15, beyond the red half that ends at unit 10, so it is clear.
    EXPECT_EQ(PixelOf(*frame, 30, 5).A, 0);

    const auto stop = Assets::Find<Sprite>("stop");
    EXPECT_EQ(stop->Atlas, frame->Atlas);
    // Size 32 is 64 pixels, so 32, 32 is the centre, in the tint of the glyph, and 8, 32 lies
    // beside the glyph, on the back colour.
    EXPECT_EQ(PixelOf(*stop, 32, 32), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(*stop, 8, 32), (Pixel{0, 0, 255, 255}));

    // The line's own size of 16 wins over the default of 32, which puts the centre at pixel 16.
    // The emoji's exact shade belongs to the font, so the test asks only for a clear red.
    const Pixel heart = PixelOf(*Assets::Find<Sprite>("heart"), 16, 16);
    EXPECT_GT(heart.R, 2 * heart.B);
    EXPECT_EQ(Assets::Find<Texture>("flag")->Width(), 64);
    EXPECT_EQ(Assets::Find<Sprite>("sky")->Atlas->Size(), Vec2(640, 360));
}

TEST_F(PackerTest, SkillIconsKeepTexturesOfTheirOwnThatAScreenLoadsOneByOne)
{
    // Nothing in these sources asks for separate textures. They are written like the icons that
    // share an atlas, but go to the bundle skillicons.
    Write("art/skills/bundle.txt", "bundle skillicons");
    Write("art/skills/skills.icons", "defaults size=40\nslash mdi:stop tint=#ff0000\nguard mdi:stop tint=#0000ff");
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    Output.OpenAll();

    const auto slash = Assets::Find<Sprite>("slash");
    const auto guard = Assets::Find<Sprite>("guard");
    ASSERT_TRUE(slash && guard);
    EXPECT_NE(slash->Atlas, guard->Atlas);
    // The texture is exactly as large as the icon, with no margin and no room for others.
    EXPECT_EQ(slash->Atlas->Size(), Vec2(slash->Width, slash->Height));
    EXPECT_FALSE(Assets::Named("skillicons")->Read("atlas/skillicons-0.png"));
}

TEST_F(PackerTest, EqualPicturesAreStoredOnceAndOpenUnderEachName)
{
    // The copy lacks the alias, so the two sources differ as text and only their drawn pictures
    // are equal. Comparing the sources would not find them.
    const std::string sky = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" data-density="1"
                                    data-aliases="dusk"><circle cx="200" cy="150" r="120" fill="#38c"/></svg>)";
    Write("art/sky.svg", sky);
    Write("art/copy/sky_copy.svg", std::regex_replace(sky, std::regex("data-aliases=\"dusk\""), ""));
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());

    const fs::path archive = Output.CdnFolder() / "prefabs/sprites";
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(archive.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    std::vector<std::string> stored;
    // The archive holds other entries too, so only the pictures are gathered.
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index)
        if (std::string name = zip_get_name(zip.get(), index, 0); name.ends_with(".png"))
            stored.push_back(name);
    // Three names, one picture. It is stored under dusk, the first of them in the alphabet.
    EXPECT_THAT(stored, ElementsAre("dusk.png"));

    Output.OpenAll();
    const auto picture = Assets::Find<Texture>("sky");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 400);
    // The same object is expected, not an equal one: the picture is also loaded only once.
    EXPECT_EQ(Assets::Find<Texture>("dusk"), picture);
    EXPECT_EQ(Assets::Find<Texture>("sky_copy"), picture);
    EXPECT_EQ(Assets::Find<Sprite>("sky_copy")->Size(), Vec2(400, 300));
}

TEST_F(PackerTest, PicturesWithTextGoToTheBundleOfTheirLanguageAndEnglishStaysInItsFolder)
{
    const std::string banner = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"/>)";
    Write("art/banners/bundle.txt", "bundle event");
    // JP and AR move to the bundles of their languages. An ending after the underscore is not
    // enough by itself: the unknown XX, the empty ending of trail_ and flag_ID all stay in their
    // folder's bundle.
    for (const char* name : {"sale_EN", "sale_JP", "sale_AR", "sale_XX", "trail_", "flag_ID"})
        Write(fmt::format("art/banners/{}.svg", name), banner);
    Write("art/title/bundle.txt", "bundle builtin");
    Write("art/shipped/bundle.txt", "bundle prefabs/lobby\npackaged");
    Write("art/web/bundle.txt", "bundle web\nprefix CS/");
    // These three folders keep their translated pictures where they are: one is built in, one is
    // packaged, and the files of the web one are written singly to the download folder.
    for (const char* folder : {"title", "shipped", "web"})
        for (const char* code : {"EN", "JP"})
            Write(fmt::format("art/{}/{}_{}.svg", folder, folder, code), banner);
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    Output.OpenAll();

    const auto event = Assets::Named("event");
    for (const char* name : {"sale_EN", "sale_XX", "trail_", "flag_ID"})
        EXPECT_TRUE(event->Contains<Sprite>(name)) << name;
    EXPECT_FALSE(event->Contains<Sprite>("sale_JP"));
    EXPECT_TRUE(Assets::Named("languages/jp")->Contains<Sprite>("sale_JP"));
    EXPECT_TRUE(Assets::Named("languages/ar")->Contains<Texture>("sale_AR"));
    // English needs no bundle of its own, as its pictures stay with their folder. Named gives null
    // for a bundle that does not exist.
    EXPECT_FALSE(Assets::Named("languages/en"));
    EXPECT_TRUE(Assets::BuiltIn().Contains<Sprite>("title_JP"));
    EXPECT_TRUE(Assets::Named("prefabs/lobby")->Contains<Sprite>("shipped_JP"));
    EXPECT_TRUE(fs::exists(Output.CdnFolder() / "CS/web_JP.png"));
    // A language bundle is for download only, so it is absent from the list of what ships.
    EXPECT_TRUE(List(Output.CdnFolder()).contains("languages/jp"));
    EXPECT_FALSE(List(Output.PackageFolder()).contains("languages/jp"));
}

TEST_F(PackerTest, DownloadedPicturesAndSoundsTravelCompactAndLoadAsAuthored)
{
    // These steps are added to those of the fixture, since the pictures have to be drawn before
    // they can be made compact.
    Options.Steps.insert({"sounds", "compact pictures", "compact sounds"});
    // A small drawing of many shapes, which WebP packs better; and a large one, such as maps and backdrops are.
    std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" data-density="1">)";
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same numbers on
    // each run. The low bits of such a generator repeat soon, so the lowest 8 are dropped.
    std::uint32_t noise = 1;
    const auto next = [&](std::uint32_t range) {
        noise = noise * 1664525 + 1013904223;
        return (noise >> 8) % range;
    };
    for (int shape = 0; shape < 300; ++shape)
    {
        // C++ does not fix the order in which these arguments are evaluated, so another compiler
        // may draw another picture. The test allows for that, as one finished string is written to
        // both places.
        picture += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#{:06x}" opacity=".8"/>)", next(300), next(200),
                               3 + next(12), next(0x1000000));
    }
    picture += "</svg>";
    Write("art/large.svg", picture);
    Write("art/map.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" data-density="1">
        <linearGradient id="sea"><stop offset="0" stop-color="#136"/><stop offset="1" stop-color="#7bd"/></linearGradient>
        <rect width="800" height="600" fill="url(#sea)"/></svg>)svg");
    Write("art/title/bundle.txt", "bundle builtin");
    // The same drawing, built in, is stored as plain pixels and serves as the reference for the
    // packed one.
    Write("art/title/large_title.svg", picture);
    const std::string score = "sound Chime\npeak 0.3\nplay marimba 1 0.5 G5 C6\n";
    Write("sounds/bundle.txt", "bundle battle_bgms");
    Write("sounds/music.score", score);
    Write("sounds/builtin/bundle.txt", "bundle builtin");
    // The same score under another name, so that the two sounds can be told apart when both
    // bundles are open.
    Write("sounds/builtin/ui.score", std::regex_replace(score, std::regex("Chime"), "Click"));
    ASSERT_THAT(Packer::Pack(Options), IsEmpty());
    Output.OpenAll();

    const auto sprites = Assets::Named("prefabs/sprites");
    // The form is chosen for each picture: many small shapes go to WebP, the large smooth map to
    // packed pixels. The PNG must be gone, or the picture would be downloaded twice.
    EXPECT_TRUE(sprites->Read("large.webp"));
    EXPECT_TRUE(sprites->Read("map.pixels"));
    EXPECT_FALSE(sprites->Read("large.png"));
    EXPECT_FALSE(sprites->Read("map.webp"));
    ASSERT_TRUE(Assets::BuiltIn().Read("large_title.pixels"));
    EXPECT_FALSE(Assets::BuiltIn().Read("large_title.png"));
    // As textures draw them, which is premultiplied.
    const auto premultiplied = [](const std::string& bytes) {
        // Premultiplying turns the colour of fully clear pixels to 0, so a difference there, which
        // nobody can see, does not count.
        return Bitmap::Decode(bytes, "packed", Bitmap::Alpha::Premultiplied);
    };
    const Bitmap authored = premultiplied(*Assets::BuiltIn().Read("large_title.pixels"));
    const Bitmap packed = premultiplied(*sprites->Read("large.webp"));
    ASSERT_EQ(packed.Width(), authored.Width());
    // Equal pixels, not similar ones: the compact form must lose nothing that is drawn.
    EXPECT_EQ(packed.Pixels(), authored.Pixels());
    EXPECT_EQ(Assets::Find<Sprite>("large")->Size(), Vec2(300, 200));
    EXPECT_EQ(Assets::Find<Sprite>("map")->Size(), Vec2(800, 600));

    const auto music = Assets::Named("battle_bgms");
    EXPECT_TRUE(music->Read("Chime.ogg"));
    EXPECT_TRUE(Assets::BuiltIn().Read("Click.wav"));
    // Ogg does not keep the samples exactly, so the lengths are compared, to within a millisecond,
    // and then the sizes.
    EXPECT_NEAR(music->Load<SoundClip>("Chime")->Length(), Assets::Find<SoundClip>("Click")->Length(), 0.001f);
    EXPECT_LT(music->Read("Chime.ogg")->size(), Assets::BuiltIn().Read("Click.wav")->size() / 2);
}

TEST_F(PackerTest, MistakesNameTheirFileAndLineAndNothingIsWritten)
{
    const struct
    {
        const char* Path;
        const char* Text;
        const char* Error;
    } cases[] = {
        {"templates/Bad.xml", "<A>\n<B>\n</A>", "content/templates/Bad.xml:3: "},
        {"templates/Shop.xml", "<A/>", "already has Shop.xml"},
        {"templates/lobby/Shop.xml", "<A/>", "content/templates/lobby/Shop.xml: the name Shop.xml is also used by"},
        {"templates/shop/bundle.txt", "bundle ../up", "cannot be the name of a bundle"},
        {"templates/shop/bundle.txt", "bundle a\nbundel b", "content/templates/shop/bundle.txt:2: "},
        {"scenes/Lost.xml", "<A/>", "content/scenes/Lost.xml: no bundle.txt"},
        {"art/a.icons", "\nx mdi:no-such-glyph", "content/art/a.icons:2: the icon font has no glyph"},
        {"art/a.icons", "x words", "content/art/a.icons:1: \"words\" is not one emoji"},
        {"art/a.icons", "x 🔥 tint=red", "content/art/a.icons:1: \"red\" is not a colour"},
        {"art/a.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", "content/art/a.svg: needs a width"},
        {"art/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8' data-border='5'/>",
         "borders are wider"},
    };
    for (const auto& mistake : cases)
    {
        Write(mistake.Path, mistake.Text);
        // One mistake may lead to further messages, so the expected one need only be among them.
        EXPECT_THAT(Packer::Pack(Options), Contains(HasSubstr(mistake.Error)));
        // One bad file stops the whole output, not just its own bundle. No case packs without
        // errors, so the folder must never appear.
        EXPECT_FALSE(fs::exists(Options.Output)) << mistake.Error;
        // Removing the file restores the base content, so the next case has only its own mistake.
        fs::remove(Options.Content / mistake.Path);
    }
}

TEST_F(PackerTest, ACachedResultIsMadeAgainWhenItsInputsOrItsCodeChange)
{
    int made = 0;
    // A new context for each call means that a reused result must come from the cache folder and
    // not from memory. The counter is the result, so the text tells which run made it.
    const auto make = [&](std::string_view first, std::string_view second) {
        return PackContext(Options).Cached("art", {first, second}, [&] { return std::to_string(++made); });
    };
    EXPECT_EQ(make("ab", "c"), "1");
    EXPECT_EQ(make("ab", "c"), "1");
    // Both pairs join to "abc", so the key has to tell where one input ends and the next begins.
    EXPECT_EQ(make("a", "bc"), "2");
    // The code of the step is part of the key. The first pair, made as 1 and reused until now, is
    // made again as 3.
    Files::WriteAtomically(Options.Code / "art/Svg.cpp", "// Edited.");
    EXPECT_EQ(make("ab", "c"), "3");
}

// The packer is one job of the build: however many cores the machine has, it runs no more jobs at once than it is
// given.
TEST_F(PackerTest, NoMoreJobsRunAtOnceThanItIsGiven)
{
    Options.Jobs = 2;
    PackContext context(Options);
    std::atomic<int> running = 0, most = 0;
    context.InParallel(40, [&](size_t) {
        // The count includes this job, so it is the number running at this moment.
        const int now = ++running;
        // Raises the maximum without a lock. A failed exchange loads the current value into seen,
        // and the loop ends once that is at least as high as now, so a higher count from another
        // thread is never overwritten.
        for (int seen = most; seen < now && !most.compare_exchange_weak(seen, now);)
        {
        }
        // The pause keeps a job open long enough for others to overlap with it. Without it the
        // jobs could finish one by one and hide an excess.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
    });
    EXPECT_LE(most.load(), 2);
}
