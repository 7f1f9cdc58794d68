#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"

#include <gmock/gmock.h>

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
} // namespace

TEST(Package, DecodesOnceAndItsAssetsOutliveIt)
{
    auto package = Package::InMemory("test", {{"a/one.number", "1"}, {"two.txt", "2"}, {"bad.number", "?"}});
    const auto one = package->Load<Number>("a/one");

    EXPECT_EQ(package->Load<Number>("a/one"), one);
    EXPECT_EQ(package->Load<Number>("two"), nullptr);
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
    EXPECT_THROW(Package::OpenZip("test", folder / "deep/seven.number"), AssetError);
    EXPECT_THROW(Package::OpenFolder("test", folder / "missing"), AssetError);
}

TEST(Assets, SearchesTheBuiltInPackageFirstAndThenTheOpenOnes)
{
    Assets::Open(Package::InMemory("bundle", {{"a.number", "2"}, {"b.number", "3"}}));
    Assets::SetBuiltIn(Package::InMemory("built-in", {{"a.number", "1"}}));
    EXPECT_EQ(Assets::Find<Number>("a")->Value, 1);
    EXPECT_EQ(Assets::Find<Number>("b")->Value, 3);

    Assets::Open(Package::InMemory("bundle", {{"b.number", "4"}}));
    EXPECT_EQ(Assets::Find<Number>("b")->Value, 4);

    Assets::Close("bundle");
    EXPECT_EQ(Assets::Find<Number>("b"), nullptr);

    // The earlier package wins even with the later extension.
    Assets::Open(Package::InMemory("older", {{"c.digits", "5"}}));
    Assets::Open(Package::InMemory("newer", {{"c.number", "6"}}));
    EXPECT_EQ(Assets::Find<EitherNumber>("c")->Value, 5);
    EXPECT_EQ(Assets::Find<Number>("c")->Value, 6);
    Assets::CloseAll();
    EXPECT_EQ(Assets::Find<EitherNumber>("c"), nullptr);
}

TEST(Package, PathsThatShareAStoredFileShareItsAsset)
{
    const std::string aliases = "b/same.number\ta/one.number\tart/same.svg\n";
    auto package = Package::InMemory("test", {{"a/one.number", "1"}, {std::string(Package::kAliasList), aliases}});

    EXPECT_EQ(package->Load<Number>("b/same"), package->Load<Number>("a/one"));
    EXPECT_EQ(package->Load<Number>("a/one"), package->Load<Number>("b/same"));
    EXPECT_EQ(package->Read("b/same.number"), "1");
    EXPECT_THAT(package->Names<Number>(), ElementsAre("a/one", "b/same"));
    EXPECT_FALSE(package->Read(std::string(Package::kAliasList)));
}

TEST(Package, RefusesAnAliasListThatNamesNoStoredFile)
{
    for (const std::string aliases : {"b.number\tmissing.number\tx\n", "b.number\ta.number\n",
                                      "a.number\ta.number\tx\n", "b.number\ta.number\tx\nc.number\tb.number\tx\n"})
        EXPECT_THAT(
            [&] { Package::InMemory("test", {{"a.number", "1"}, {std::string(Package::kAliasList), aliases}}); },
            ThrowsMessage<AssetError>(StartsWith("test/.aliases: ")))
            << aliases;
}
