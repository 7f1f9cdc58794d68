/*
 * Runs the start-up patch against a loopback file server and checks which bundles are fetched,
 * which popups appear and what can be loaded afterwards. Publish puts a small archive on the
 * server and in its list, Ship puts one in the package folder, and Patch plays one start and
 * returns the requested names. Player answers the popups and can mend the server between two
 * attempts. The cache on disk lasts from one Patch to the next, so the steps within a test build
 * on each other.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/assets/BundleCache.h"
#include "core/assets/BundleManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/Frame.h"
#include "tests/core/LoopbackFiles.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
constexpr int kConfirm = 3064;
constexpr int kRetry = 3068;
constexpr int kNoSpace = 700229;
constexpr int kIncomplete = 1010042;
constexpr int kUnwritable = 1010061;
// Downloads listed with this total open no puzzle; a total larger by one does.
constexpr int kLargestWithoutPuzzle = 52'457'600;

// A minimal asset type for LoadFromAssetBundle: the extension lets the name "note" stand for
// note.txt, and Decode turns the file's bytes into the asset.
struct Note
{
    static constexpr std::string_view kExtensions[] = {".txt"};
    static std::shared_ptr<Note> Decode(const AssetFile& file) { return std::make_shared<Note>(file.Bytes); }

    std::string Text;
};

std::string ArchiveWithNote(const std::string& text)
{
    const fs::path file = Profile::Directory() / "scratch.zip";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The 0 after the size leaves the buffer with the caller. libzip reads it when zip_close
    // writes the archive, so `text` must live until then, and the file is complete only after that
    // call.
    zip_file_add(archive, "note.txt", zip_source_buffer(archive, text.data(), text.size(), 0), 0);
    zip_close(archive);
    return Files::Read(file);
}

// Records the popups, and answers each after running `BeforeAnswering`.
struct Player : PatchPresenter
{
    // The hook runs before the answer, so a repair made in BeforeRetrying is in place when the
    // patch tries again. With Quits set, kNoSpace and kUnwritable are answered with false; the
    // other questions get true either way.
    RoutineOf<bool> Ask(PatchQuestion question) override
    {
        Asked.push_back(question.Body);
        Megabytes = question.Body == kConfirm ? question.Data : Megabytes;
        Folder = question.Body == kUnwritable ? question.Data : Folder;
        co_await NextFrame();
        if (question.Body == kRetry || question.Body == kIncomplete)
            BeforeRetrying();
        co_return (question.Body != kNoSpace && question.Body != kUnwritable) || !Quits;
    }

    void OpenPuzzle() override { ++PuzzlesOpened; }

    Routine FinishPuzzle() override
    {
        co_await NextFrame();
        ++PuzzlesLeft;
    }

    std::function<void()> BeforeRetrying = [] {};
    bool Quits = false;
    std::vector<int> Asked;
    std::string Megabytes;
    std::string Folder;
    int PuzzlesOpened = 0;
    int PuzzlesLeft = 0;
};

class BundlePatchTest : public testing::Test
{
protected:
    // Five bundles are listed, two of them already in the cache, so a plain first Patch fetches
    // the other three.
    BundlePatchTest()
    {
        PatchPresenter::Current() = Person;
        Manager->PackageFolder = Profile::Directory() / "package";
        for (const char* name : {"datatables", "prefabs/ui", "soul_ash"})
            Publish(name, "first");
        // The others that the game needs before the lobby, already at hand.
        for (const char* name : {"souls", "stringtables"})
            BundleCache::Store(Publish(name, "first"), mArchives.at(name));
    }

    BundleVersion Unlist(const std::string& name)
    {
        const BundleVersion listed = mListed.at(name);
        mListed.erase(name);
        ServeAll();
        return listed;
    }

    void Relist(const BundleVersion& bundle)
    {
        mListed[bundle.Name] = bundle;
        ServeAll();
    }

    // listedSize is just what the list claims, so a test can announce gigabytes and serve a tiny
    // archive. The hash is that of the real bytes, so a new note makes a new version.
    BundleVersion Publish(const std::string& name, const std::string& note, int listedSize = 1000)
    {
        const std::string archive = ArchiveWithNote(note);
        mArchives[name] = archive;
        mListed[name] = {name, Crypto::Md5Hex(archive), listedSize};
        ServeAll();
        return mListed[name];
    }

    // Serves each listed archive and the list afresh, which also puts right a file that a test has
    // cut short or replaced.
    void ServeAll()
    {
        std::vector<std::string> entries;
        for (const auto& [name, bundle] : mListed)
        {
            Cdn.Serve(name, mArchives[name]);
            entries.push_back(Entry(bundle));
        }
        Cdn.Serve("list.json", fmt::format("{{{}}}", fmt::join(entries, ",")));
    }

    // Overwrites the package's list with this single entry, so after several calls just the last
    // bundle is listed there.
    void Ship(const std::string& name)
    {
        Files::WriteAtomically(Manager->PackageFolder / name, mArchives.at(name));
        Files::WriteAtomically(Manager->PackageFolder / "list.json", '{' + Entry(mListed.at(name)) + '}');
    }

    static std::string Entry(const BundleVersion& bundle)
    {
        return fmt::format(R"("{}":{{"Item1":"{}","Item2":{}}})", bundle.Name, bundle.Hash, bundle.Size);
    }

    // One start of the game; answers the bundles that were asked of the CDN.
    std::vector<std::string> Patch()
    {
        // Closes the open bundles as a restart would, while the cache on disk stays.
        BundleManager::UnloadAll();
        Person->Asked.clear();
        Running = BundleManager::DownloadAssetBundles(
            Cdn.Url(), {.SetStatus = [this](const std::string& text) { Statuses.push_back(text); }});
        // The patch needs both finished transfers and game frames, so the two advance by turns.
        // The limit of 1000 frames keeps a stuck patch from hanging the run.
        for (int frame = 0; frame < 1000 && !Running.IsDone(); ++frame)
        {
            Http::WaitForTransfers(0.1);
            Frame::Run(0.1f);
        }
        // A player who quits leaves the patch unfinished; the test must then stop Running before
        // it starts another.
        EXPECT_EQ(Running.IsDone(), !Person->Quits);

        std::vector<std::string> fetched = Cdn.TakeRequests();
        std::erase(fetched, "list.json");
        return fetched;
    }

    static std::string NoteIn(std::string_view bundle)
    {
        const auto note = BundleManager::LoadFromAssetBundle<Note>(bundle, "note");
        return note ? note->Text : "(none)";
    }

    LoopbackFiles Cdn;
    const std::shared_ptr<Player> Person = std::make_shared<Player>();
    const Ref<BundleManager> Manager = Object::Create("Managers")->Add<BundleManager>();
    RoutineHandle Running;
    // Grows from start to start, whereas Patch empties Asked each time, so a test that counts
    // statuses clears this first.
    std::vector<std::string> Statuses;

private:
    std::map<std::string, std::string> mArchives;
    std::map<std::string, BundleVersion> mListed;
};
} // namespace

TEST_F(BundlePatchTest, DownloadsOnlyWhatIsNeitherCachedNorShipped)
{
    // Two of these are fetched, along with datatables and soul_ash: 2 x 524288 + 2 x 1000 =
    // 1050576 bytes, which divided by 1048576 reads "1.0". Had face_box_fantasy counted too, it
    // would read "1.5".
    for (const char* name : {"face_box", "face_box_fantasy", "illust_cut_fantasy"})
        Publish(name, "art", 512 * 1024);
    Ship("prefabs/ui");

    EXPECT_THAT(Patch(), ElementsAre("datatables", "face_box", "illust_cut_fantasy", "soul_ash"));
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm));
    EXPECT_EQ(Person->Megabytes, "1.0");
    EXPECT_EQ(NoteIn("prefabs/ui"), "first");
    EXPECT_THAT(Statuses, Contains("Checking prefabs/ui"));
    EXPECT_THAT(Statuses, Contains(testing::StartsWith("Downloading souls (0.0")));
    EXPECT_EQ(Statuses.back(), "Play Ready!");

    EXPECT_THAT(Patch(), IsEmpty());
    EXPECT_THAT(Person->Asked, IsEmpty());
    EXPECT_THAT(AnalyticsService::Instance().EventNames(),
                ElementsAre("Nstart_patch", "Nend_patch", "client_patch", "client_patch"));

    Publish("datatables", "second");
    EXPECT_THAT(Patch(), ElementsAre("datatables"));
    EXPECT_EQ(NoteIn("datatables"), "second");

    // The shipped copy no longer has the listed hash, so the bundle comes from the server.
    // Changing IsToonIllust brings in face_box_fantasy and leaves face_box closed, although it was
    // downloaded before.
    Publish("prefabs/ui", "second");
    BundleNames::IsToonIllust = false;
    EXPECT_THAT(Patch(), ElementsAre("face_box_fantasy", "prefabs/ui"));
    EXPECT_EQ(NoteIn("face_box"), "(none)");
}

TEST_F(BundlePatchTest, ARetryAfterACutDownloadFetchesOnlyWhatIsMissing)
{
    // The cut bundle is requested twice, but datatables, complete before the cut, just once. The
    // retry asks for confirmation again.
    Cdn.CutShort("prefabs/ui");
    Person->BeforeRetrying = [&] { ServeAll(); };

    EXPECT_THAT(Patch(), ElementsAre("datatables", "prefabs/ui", "prefabs/ui", "soul_ash"));
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm, kRetry, kConfirm));
    EXPECT_EQ(NoteIn("datatables"), "first");
}

TEST_F(BundlePatchTest, ACorruptedBundleIsNeverUsed)
{
    // The forged archive is a well-formed zip that holds a note, so the hash alone tells it from
    // the real one.
    const std::string forged = ArchiveWithNote("forged");
    Cdn.Serve("datatables", forged);
    Person->BeforeRetrying = [&] {
        EXPECT_EQ(NoteIn("datatables"), "(none)");
        ServeAll();
    };
    Patch();
    EXPECT_THAT(Person->Asked, Contains(kRetry));

    // Plants forged bytes in the cache under the new version, and below in the package behind a
    // correct list entry. In both places they must be passed over for a fresh download.
    BundleCache::Store(Publish("soul_ash", "second"), forged);
    Publish("prefabs/ui", "second");
    Ship("prefabs/ui");
    Files::WriteAtomically(Manager->PackageFolder / "prefabs/ui", forged);

    EXPECT_THAT(Patch(), ElementsAre("prefabs/ui", "soul_ash"));
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm));
    EXPECT_EQ(NoteIn("soul_ash"), "second");
    EXPECT_EQ(NoteIn("prefabs/ui"), "second");
}

TEST_F(BundlePatchTest, ABadListIsRefusedWhole)
{
    // Everything is cached first, so an empty result below shows that the bad list fetched nothing
    // and the mended one had nothing left to fetch.
    Patch();
    Person->BeforeRetrying = [&] { ServeAll(); };
    const std::string hash(32, 'a');
    // In turn: no JSON, no object, an entry without a hash, names that climb out of the folder,
    // start at the root or hold a '?', a negative size, and a hash of the right length (3 + 29 =
    // 32) that holds a path.
    for (const std::string& list :
         {std::string("<html>"), std::string("[]"), std::string(R"({"a":{"Item2":1}})"),
          '{' + Entry({"../a", hash}) + '}', '{' + Entry({"/a", hash}) + '}', '{' + Entry({"a?b", hash}) + '}',
          '{' + Entry({"a", hash, -1}) + '}', '{' + Entry({"a", "../" + hash.substr(3)}) + '}'})
    {
        Cdn.Serve("list.json", list);
        EXPECT_THAT(Patch(), IsEmpty()) << list;
        EXPECT_THAT(Person->Asked, ElementsAre(kRetry)) << list;
    }
}

TEST_F(BundlePatchTest, AListWithoutWhatTheLobbyNeedsIsRefusedWithItsOwnText)
{
    Patch();
    for (const char* needed : {"datatables", "souls", "stringtables", "prefabs/ui"})
    {
        const BundleVersion unlisted = Unlist(needed);
        Person->BeforeRetrying = [&] { Relist(unlisted); };
        Statuses.clear();
        EXPECT_THAT(Patch(), IsEmpty()) << needed;
        EXPECT_THAT(Person->Asked, ElementsAre(kIncomplete)) << needed;
        // One "Play Ready!" for two attempts shows that the refused list did not report the game
        // as ready.
        EXPECT_EQ(std::ranges::count(Statuses, "Play Ready!"), 1) << needed;
    }
}

TEST_F(BundlePatchTest, ALargeDownloadOpensOnePuzzleAndFetchesItsBundleFirst)
{
    Patch();
    Publish("datatables", "second", kLargestWithoutPuzzle);
    Patch();
    EXPECT_EQ(Person->PuzzlesOpened, 0);

    Publish("datatables", "third", kLargestWithoutPuzzle + 1);
    EXPECT_THAT(Patch(), ElementsAre("datatables")) << "a list without the puzzle's bundle";
    EXPECT_EQ(Person->PuzzlesOpened, 1);

    // Two sizes of 2147483647 make 4294967294 bytes, more than 32 signed bits hold, and read as
    // "4096.0" megabytes. The new bundle is fetched first although its name sorts after
    // datatables, and the retry opens no second puzzle.
    Publish("opening", "puzzle", INT32_MAX);
    Publish("datatables", "fourth", INT32_MAX);
    Cdn.CutShort("datatables");
    Person->BeforeRetrying = [&] {
        EXPECT_EQ(Person->Megabytes, "4096.0");
        ServeAll();
    };
    EXPECT_THAT(Patch(), ElementsAre("opening", "datatables", "datatables"));
    EXPECT_EQ(Person->PuzzlesOpened, 2);
    EXPECT_EQ(Person->PuzzlesLeft, 2);
}

TEST_F(BundlePatchTest, WithoutSpaceThePlayerMayRetryOrQuit)
{
    // A plain file where the bundle's folder must go makes storing fail without filling the disk;
    // the retry below removes it.
    const fs::path obstacle = Profile::BundleCache() / "datatables";
    Files::WriteAtomically(obstacle, "a file where the folder must go");
    Person->Quits = true;
    Patch();
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm, kNoSpace));
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
    Running.Stop();

    Person->Quits = false;
    Person->BeforeRetrying = [&] { fs::remove(obstacle); };
    Patch();
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm, kNoSpace, kRetry, kConfirm));
}

TEST_F(BundlePatchTest, AFolderThatCannotBeWrittenIsNamedNotTakenForAFullDevice)
{
    // Here the root of the cache is blocked, not the folder of one bundle, and the popup for that
    // case passes on the path.
    fs::remove_all(Profile::BundleCache());
    Files::WriteAtomically(Profile::BundleCache(), "a file where the folder must go");
    Person->Quits = true;
    Patch();
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm, kUnwritable));
    EXPECT_EQ(Person->Folder, Profile::BundleCache().string());
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
}

TEST_F(BundlePatchTest, LocalModeUsesThePackageAloneAndAssetsOutliveTheirBundle)
{
    Ship("soul_ash");
    Manager->Mode = BundleManager::PatchMode::Local;
    EXPECT_THAT(Patch(), IsEmpty());
    EXPECT_FALSE(BundleManager::LoadFromAssetBundleAsync<Note>("datatables", "note"));
    EXPECT_FALSE(BundleManager::LoadFromAssetBundle<Note>("soul_ash", "missing"));

    const auto request = BundleManager::LoadFromAssetBundleAsync<Note>("soul_ash", "note");
    EXPECT_FALSE(request->Asset());
    // Unloads while the request is still pending: it finishes on the next frame with its asset,
    // yet a new load finds the bundle closed.
    BundleManager::UnloadAll();
    Frame::Run(0.1f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset()->Text, "first");
    EXPECT_EQ(NoteIn("soul_ash"), "(none)");
}

TEST(BundleNames, ALanguagesPicturesAreListedOnlyForThatLanguage)
{
    LocalizationBase::SetLanguage(SupportedLanguage::JP);
    const std::string hash(32, 'a');
    // Doubled braces are fmt's way to write literal ones, and {0} repeats the same hash. Under
    // Japanese the names in "ar", "JP" and "xx" drop out, so the match on the language's folder is
    // by its lower-case code.
    const std::string list = fmt::format(R"({{"event":{{"Item1":"{0}","Item2":1}},"languages/jp":{{"Item1":"{0}",)"
                                         R"("Item2":1}},"languages/ar":{{"Item1":"{0}","Item2":1}},)"
                                         R"("languages/JP":{{"Item1":"{0}","Item2":1}},)"
                                         R"("languages/xx":{{"Item1":"{0}","Item2":1}}}})",
                                         hash);
    std::vector<std::string> names;
    const BundleList listed = BundleLists::Parse(list).value();
    for (const BundleVersion& bundle : listed)
        names.push_back(bundle.Name);
    EXPECT_THAT(names, ElementsAre("event", "languages/jp"));

    LocalizationBase::SetLanguage(SupportedLanguage::EN);
    EXPECT_EQ(BundleLists::Parse(list).value().size(), 1u);
}

TEST_F(BundlePatchTest, TheChosenLanguageBringsItsOwnPicturesOnceAndAFailedFetchWaitsForTheNextPatch)
{
    Publish("languages/jp", "jp");
    Publish("languages/ar", "ar");
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
    EXPECT_THAT(Patch(), ElementsAre("datatables", "prefabs/ui", "soul_ash"));

    // Advances transfers and frames as Patch does but closes no bundles first, so what an earlier
    // choice opened can still be there.
    const auto choose = [&](SupportedLanguage language) {
        LocalizationBase::SetLanguage(language);
        const RoutineHandle fetch = BundleManager::OpenLanguagePictures(Cdn.Url());
        for (int frame = 0; frame < 100 && !fetch.IsDone(); ++frame)
        {
            Http::WaitForTransfers(0.1);
            Frame::Run(0.1f);
        }
        EXPECT_TRUE(fetch.IsDone());
        std::vector<std::string> fetched = Cdn.TakeRequests();
        std::erase(fetched, "list.json");
        return fetched;
    };
    EXPECT_THAT(choose(SupportedLanguage::JP), ElementsAre("languages/jp"));
    EXPECT_EQ(NoteIn("languages/jp"), "jp");
    EXPECT_THAT(choose(SupportedLanguage::JP), IsEmpty()) << "it is open already";
    EXPECT_THAT(Patch(), IsEmpty()) << "the next start finds it in the cache";
    EXPECT_EQ(NoteIn("languages/jp"), "jp");
    EXPECT_THAT(choose(SupportedLanguage::TH), IsEmpty()) << "a language without pictures of its own";

    // The cut bundle stays closed, and so does that of the language chosen before; the next Patch
    // then fetches what failed.
    Cdn.CutShort("languages/ar");
    EXPECT_THAT(choose(SupportedLanguage::AR), ElementsAre("languages/ar"));
    EXPECT_EQ(NoteIn("languages/ar"), "(none)");
    EXPECT_EQ(NoteIn("languages/jp"), "(none)") << "only the language shown keeps its bundle open";
    ServeAll();
    EXPECT_THAT(Patch(), ElementsAre("languages/ar"));
    EXPECT_EQ(NoteIn("languages/ar"), "ar");
}

TEST_F(BundlePatchTest, OpensEverythingThatThePackerPublished)
{
    const fs::path cdn = PackedContent::Installed().CdnFolder();
    const std::string json = Files::Read(cdn / "list.json");
    const BundleList listed = BundleLists::Parse(json).value();
    // The packer's list replaces the fixture's, so the notes cached by the constructor do not have
    // the listed hashes and each listed bundle must be fetched. A single kConfirm shows that none
    // needed a retry.
    Cdn.Serve("list.json", json);
    for (const BundleVersion& bundle : listed)
        Cdn.Serve(bundle.Name, Files::Read(cdn / bundle.Name));

    EXPECT_EQ(Patch().size(), listed.size());
    EXPECT_THAT(Person->Asked, ElementsAre(kConfirm));
    EXPECT_TRUE(Assets::Named(BundleNames::StringTables));
}
