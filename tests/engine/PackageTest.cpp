/*
 * Tests packages of asset files held in memory, in a folder or in a zip archive, and the search
 * through several open packages. Two small asset types decode a file's text into a number, so one
 * file can show which package or extension was chosen, whether an asset is shared and how a failed
 * decode is reported. The archive tests write a real zip into the profile directory and open it
 * again. Malformed lists must fail on opening, but a damaged group only when a file in it is read.
 */
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"

#include <gmock/gmock.h>
#include <zip.h>
#include <zstd.h>

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace
{
struct Number
{
    static constexpr std::string_view kExtensions[] = {".number"};
    static std::shared_ptr<Number> Decode(const AssetFile& file)
    {
        // std::stoi throws on text such as "?", and Load is expected to report that as an
        // AssetError which starts with the file's path.
        return std::make_shared<Number>(std::stoi(file.Bytes));
    }

    int Value;
};

// Found under either extension, the first one preferred within a package.
struct EitherNumber
{
    static constexpr std::string_view kExtensions[] = {".number", ".digits"};
    static std::shared_ptr<EitherNumber> Decode(const AssetFile& file)
    {
        return std::make_shared<EitherNumber>(std::stoi(file.Bytes));
    }

    int Value;
};

std::string Zstd(std::string_view bytes)
{
    // The buffer starts at the worst-case size and is then cut to the count of bytes that
    // ZSTD_compress returns. Empty input still gives a frame, which is not empty itself.
    std::string frame(ZSTD_compressBound(bytes.size()), '\0');
    frame.resize(ZSTD_compress(frame.data(), frame.size(), bytes.data(), bytes.size(), 3));
    return frame;
}

// An archive of these entries, each deflated unless it is a group.
std::filesystem::path WriteArchive(const std::map<std::string, std::string>& entries)
{
    const auto file = Profile::Directory() / "archive.zip";
    // The tests reuse this one path, and ZIP_CREATE opens an archive that already exists, so
    // entries of the last one would stay in the new one without this.
    std::filesystem::remove(file);
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [path, bytes] : entries)
    {
        // The last 0 of zip_source_buffer leaves the bytes with the caller. libzip reads them only
        // in zip_close, so the map must live until then.
        const zip_int64_t index =
            zip_file_add(archive, path.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        // A group is a zstd frame already, so it is stored as it is.
        zip_set_file_compression(archive, index,
                                 path.starts_with(Package::kGroupPrefix) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    zip_close(archive);
    return file;
}
} // namespace

TEST(Package, DecodesOnceAndItsAssetsOutliveIt)
{
    auto package = Package::InMemory("test", {{"a/one.number", "1"}, {"two.txt", "2"}, {"bad.number", "?"}});
    const auto one = package->Load<Number>("a/one");

    // Comparing the pointers shows that the second load returns the same object, not just an equal
    // number.
    EXPECT_EQ(package->Load<Number>("a/one"), one);
    EXPECT_EQ(package->Load<Number>("two"), nullptr);
    // Names go by path and extension without decoding, so "bad" is listed although it cannot be
    // loaded.
    EXPECT_THAT(package->Names<Number>(), ElementsAre("a/one", "bad"));
    // What failed is not remembered as missing, and two types that read one file each have their own asset.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_THAT([&] { package->Load<Number>("bad"); }, ThrowsMessage<AssetError>(StartsWith("bad.number: ")));
    EXPECT_EQ(package->Load<EitherNumber>("a/one")->Value, 1);
    EXPECT_EQ(package->Load<Number>("a/one"), one);

    package.reset();
    EXPECT_EQ(one->Value, 1);
}

TEST(Package, OpensAFolderAndRefusesWhatIsNoArchive)
{
    const auto folder = Profile::Directory() / "files";
    Files::WriteAtomically(folder / "deep/seven.number", "7");

    EXPECT_EQ(Package::OpenFolder("test", folder)->Load<Number>("deep/seven")->Value, 7);
    // Both are refused on opening, before any asset is asked for.
    EXPECT_THROW(Package::OpenZip("test", folder / "deep/seven.number"), AssetError);
    EXPECT_THROW(Package::OpenFolder("test", folder / "missing"), AssetError);
}

TEST(Assets, SearchesTheBuiltInPackageFirstAndThenTheOpenOnes)
{
    Assets::Open(Package::InMemory("bundle", {{"a.number", "2"}, {"b.number", "3"}}));
    // Set after the bundle was opened, the built-in package is still searched first: "a" gives 1,
    // not 2.
    Assets::SetBuiltIn(Package::InMemory("built-in", {{"a.number", "1"}}));
    EXPECT_EQ(Assets::Find<Number>("a")->Value, 1);
    EXPECT_EQ(Assets::Find<Number>("b")->Value, 3);

    // Opening a second package named "bundle" replaces the first, so "b" turns from 3 into 4, and
    // a single Close then leaves no "b" behind.
    Assets::Open(Package::InMemory("bundle", {{"b.number", "4"}}));
    EXPECT_EQ(Assets::Find<Number>("b")->Value, 4);

    Assets::Close("bundle");
    EXPECT_EQ(Assets::Find<Number>("b"), nullptr);

    // The earlier package wins even with the later extension.
    Assets::Open(Package::InMemory("older", {{"c.digits", "5"}}));
    Assets::Open(Package::InMemory("newer", {{"c.number", "6"}}));
    // "older" was opened first, so its .digits file gives 5. Number does not know that extension,
    // passes "older" by and finds 6 in "newer".
    EXPECT_EQ(Assets::Find<EitherNumber>("c")->Value, 5);
    EXPECT_EQ(Assets::Find<Number>("c")->Value, 6);
    Assets::CloseAll();
    EXPECT_EQ(Assets::Find<EitherNumber>("c"), nullptr);
}

TEST(Package, PathsThatShareAStoredFileShareItsAsset)
{
    // A line holds the alias, the stored path it stands for and a third field, parted by tabs.
    const std::string aliases = "b/same.number\ta/one.number\tart/same.svg\n";
    auto package = Package::InMemory("test", {{"a/one.number", "1"}, {std::string(Package::kAliasList), aliases}});

    EXPECT_EQ(package->Load<Number>("b/same"), package->Load<Number>("a/one"));
    EXPECT_EQ(package->Load<Number>("a/one"), package->Load<Number>("b/same"));
    EXPECT_EQ(package->Read("b/same.number"), "1");
    EXPECT_THAT(package->Names<Number>(), ElementsAre("a/one", "b/same"));
    // The list is the package's own bookkeeping and cannot be read as a file.
    EXPECT_FALSE(package->Read(std::string(Package::kAliasList)));
}

TEST(Package, RefusesAnAliasListThatNamesNoStoredFile)
{
    // In turn: the target is not stored, the third field is absent, the alias is itself a stored
    // file, and the last target is only an alias. Each must fail while the package is being made.
    for (const std::string aliases : {"b.number\tmissing.number\tx\n", "b.number\ta.number\n",
                                      "a.number\ta.number\tx\n", "b.number\ta.number\tx\nc.number\tb.number\tx\n"})
        EXPECT_THAT(
            [&] { Package::InMemory("test", {{"a.number", "1"}, {std::string(Package::kAliasList), aliases}}); },
            ThrowsMessage<AssetError>(StartsWith("test/.aliases: ")))
            << aliases;
}

// Bundles written before files were grouped, which a player may still have, read as they did. A group's files lie in
// the order of its list, which need not be their paths' order.
TEST(Package, ReadsFilesDeflatedOneByOneAndInGroups)
{
    // A line holds the group, the path, the file's length in bytes and a fourth field. Group 0
    // unpacks to "121": its first two bytes, "12", are two.number and the next, "1", is
    // a/one.number.
    const std::string list = ".group-0\ttwo.number\t2\tart/two.svg\n"
                             ".group-0\ta/one.number\t1\tart/one.svg\n"
                             ".group-1\tthree.number\t1\tart/three.svg\n";
    const std::map<std::string, std::string> grouped{
        {".group-0", Zstd("121")},
        {".group-1", Zstd("3")},
        {std::string(Package::kGroupList), list},
        {"four.number", "4"},
        {std::string(Package::kAliasList), "b/same.number\ttwo.number\tx\n"}};
    // Both layouts must give the same names and values, including an alias whose target lies
    // within a group.
    for (const bool isGrouped : {false, true})
    {
        const auto package = Package::OpenZip(
            "test", WriteArchive(isGrouped ? grouped
                                           : std::map<std::string, std::string>{{"a/one.number", "1"},
                                                                                {"two.number", "12"},
                                                                                {"three.number", "3"},
                                                                                {"four.number", "4"},
                                                                                {std::string(Package::kAliasList),
                                                                                 "b/same.number\ttwo.number\tx\n"}}));
        EXPECT_THAT(package->Names<Number>(), ElementsAre("a/one", "b/same", "four", "three", "two"));
        // Back and forth between the groups, each read whole again when its turn comes.
        for (const auto& [name, value] :
             {std::pair{"three", 3}, {"a/one", 1}, {"b/same", 12}, {"four", 4}, {"three", 3}})
            EXPECT_EQ(package->Load<Number>(name)->Value, value) << name;
        EXPECT_EQ(package->Read("two.number"), "12");
        EXPECT_FALSE(package->Read(".group-0"));
        EXPECT_FALSE(package->Read(std::string(Package::kGroupList)));
    }
}

TEST(Package, RefusesAGroupListThatDoesNotMatchItsGroups)
{
    // In turn: a group that the archive lacks, a missing field, a length that is no number, a
    // reserved path, one path listed twice, and a length too large for 64 bits.
    for (const std::string list :
         {".group-1\ta.number\t1\tx\n", ".group-0\ta.number\t1\n", ".group-0\ta.number\tone\tx\n",
          ".group-0\t.aliases\t1\tx\n", ".group-0\ta.number\t1\tx\n.group-0\ta.number\t1\tx\n",
          ".group-0\ta.number\t99999999999999999999\tx\n"})
        EXPECT_THAT([&] { Package::OpenZip("test", WriteArchive({{".group-0", Zstd("1")}, {".groups", list}})); },
                    ThrowsMessage<AssetError>(StartsWith("test/.groups: ")))
            << list;

    // A group that holds more or less than its list, or is damaged, is found out on the first read of its files.
    for (const std::string& group : {Zstd("12"), Zstd(""), Zstd("1").substr(1), Zstd("1") + "!"})
    {
        // Opening succeeds because groups are not unpacked yet. The list promises one byte, while
        // the groups hold two, none, a frame without its first byte, and a frame with a stray byte
        // after it.
        const auto package =
            Package::OpenZip("test", WriteArchive({{".group-0", group}, {".groups", ".group-0\ta.number\t1\tx\n"}}));
        EXPECT_THAT([&] { package->Read("a.number"); },
                    ThrowsMessage<AssetError>(StartsWith("test/.group-0: not a readable group")));
    }
}
