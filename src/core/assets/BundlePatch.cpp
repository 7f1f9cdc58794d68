/*
 * Opens the listed bundles in repeated attempts, with a popup between them. An attempt fetches the
 * list, opens what the cache or the package holds and collects the rest in mMissing, which the
 * later steps download and then check against the cache. The order of the steps matters, because
 * OpenWhatIsHere refills mMissing from mListed and the download steps need a CDN address. Without
 * a CDN an attempt ends after the local check. A step reports failure by returning false, and Run
 * starts the next attempt.
 */
#include "core/assets/BundlePatch.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/assets/BundleCache.h"
#include "core/assets/BundleDownload.h"
#include "core/assets/BundleManager.h"
#include "core/log/Debug.h"
#include "core/text/StringConstants.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

namespace
{
constexpr double kBytesPerMegabyte = 1024 * 1024;
// The comparison includes this value, which the popup shows as about 50.0 megabytes.
constexpr int64_t kSmallestPuzzleDownload = 52'457'601;

const PatchQuestion kConfirmDownload{.Title = StringConstants::PATCH_POPUP_TITLE,
                                     .Body = StringConstants::PATCH_WIFI_WARNING,
                                     .ConfirmLabel = StringConstants::PATCH_DOWNLOAD};
const PatchQuestion kNotEnoughSpace{.Title = StringConstants::WARNING,
                                    .Body = StringConstants::PATCH_NOTENOUGH_SPACE,
                                    .ConfirmLabel = StringConstants::CONFIRM,
                                    .DeclineLabel = StringConstants::QUIT};
const PatchQuestion kCannotWrite{.Title = StringConstants::WARNING,
                                 .Body = StringConstants::PATCH_FOLDER_UNWRITABLE,
                                 .ConfirmLabel = StringConstants::CONFIRM,
                                 .DeclineLabel = StringConstants::QUIT};
// Run discards the answer to this question and to kListIncomplete, so another attempt follows
// however the popup is answered.
const PatchQuestion kOfferRetry{.Title = StringConstants::WARNING,
                                .Body = StringConstants::PATCH_FILE_FAILED,
                                .ConfirmLabel = StringConstants::RETRY,
                                .IgnoresBackKey = false};
const PatchQuestion kListIncomplete{.Title = StringConstants::WARNING,
                                    .Body = StringConstants::PATCH_LIST_INCOMPLETE,
                                    .ConfirmLabel = StringConstants::RETRY,
                                    .IgnoresBackKey = false};

// The title, the first battle and the lobby cannot do without these.
constexpr std::string_view kNeededBeforeLobby[] = {BundleNames::DataTable, "souls", BundleNames::StringTables,
                                                   BundleNames::TemplateUI};

// Compares whole names, so a list with other bundles that merely begin with "soul" still lacks
// "souls".
std::vector<std::string> Unlisted(const BundleList& listed)
{
    std::vector<std::string> unlisted;
    for (const std::string_view needed : kNeededBeforeLobby)
        if (std::ranges::find(listed, needed, &BundleVersion::Name) == listed.end())
            unlisted.emplace_back(needed);
    return unlisted;
}

// Souls, monsters and models come in many small bundles, so the status line follows each family as a whole.
class FamilyProgress
{
public:
    explicit FamilyProgress(const BundleList& listed)
    {
        // Bundles of no family are counted together under the empty name. Text returns before it
        // would look that entry up.
        for (const BundleVersion& bundle : listed)
            ++mFamilies[FamilyOf(bundle)].Count;
    }

    // Such as "souls (12.5%)"; none for a bundle of no family.
    std::optional<std::string> Text(const BundleVersion& bundle, float ownProgress) const
    {
        const std::string_view name = FamilyOf(bundle);
        if (name.empty())
            return std::nullopt;
        const Family& family = mFamilies.at(name);
        // With 8 soul bundles listed, 1 passed and the current one at 0, this gives 1 / 8, or
        // 12.5%. Adding the current bundle's own progress makes the figure move smoothly between
        // two calls of Pass.
        return Format("{0}s ({1:P1})", name, (family.Passed + ownProgress) / family.Count);
    }

    void Pass(const BundleVersion& bundle) { ++mFamilies[FamilyOf(bundle)].Passed; }

private:
    // The counts are floats so that the division in Text keeps its fraction.
    struct Family
    {
        float Count = 0;
        float Passed = 0;
    };

    // The result views a string literal, so it can serve as a map key after the bundle it came
    // from is gone.
    static std::string_view FamilyOf(const BundleVersion& bundle)
    {
        for (const std::string_view family : {"soul", "monster", "model"})
            if (bundle.Name.starts_with(family))
                return family;
        return {};
    }

    std::map<std::string_view, Family> mFamilies;
};

// `whole` must not be 0. The callers loop over the list whose size they pass, so an empty list
// never gets here.
float Fraction(size_t part, size_t whole)
{
    return static_cast<float>(part) / static_cast<float>(whole);
}
} // namespace

// mPresenter is copied from PatchPresenter::Current() during construction, so a presenter must be
// installed by then. Replacing it later does not affect this patch.
BundlePatch::BundlePatch(std::optional<std::string> cdnUrl, std::filesystem::path packageFolder, PatchProgress progress)
    : mCdnUrl(std::move(cdnUrl)), mPackageFolder(std::move(packageFolder)), mProgress(std::move(progress))
{
}

Routine BundlePatch::Run()
{
    const double startTime = Time::PreciseUnscaledNow();
    while (!co_await Attempt())
    {
        co_await mPresenter->Ask(mIsListIncomplete ? kListIncomplete : kOfferRetry);
        // The next attempt goes through the whole list again, including bundles that this one had
        // opened, so they are unloaded first.
        BundleManager::UnloadAll();
    }

    mProgress.SetStatus("Play Ready!");
    AnalyticsHelper::LogCustomEvent("client_patch",
                                    {{"duration", Time::PreciseUnscaledNow() - startTime}, {"size", mBytesToDownload}});
    // The puzzle stays open across failed attempts and is finished only here, once the bundles are
    // ready.
    if (mIsPuzzleOpen)
        co_await mPresenter->FinishPuzzle();
}

RoutineOf<bool> BundlePatch::Attempt()
{
    mProgress.SetStatus("Downloading File List ...");
    std::optional<BundleList> listed = co_await FetchList();
    if (!listed)
        co_return false;
    mListed = std::move(*listed);
    const std::vector<std::string> unlisted = Unlisted(mListed);
    // This applies only with a CDN; the package's own list is accepted even if it lacks some of
    // these names. The flag also tells Run which popup to show.
    mIsListIncomplete = mCdnUrl && !unlisted.empty();
    if (mIsListIncomplete)
    {
        Debug::LogError(Format("The download list lacks {0}", Strings::Join(unlisted, ", ")));
        co_return false;
    }

    co_await OpenWhatIsHere();
    // With no CDN there is nowhere else to get a bundle from, so one missing bundle fails the
    // attempt.
    if (!mCdnUrl)
        co_return mMissing.empty();

    // Counted anew for each attempt, so the size that Run logs is what the last attempt still
    // lacked, not the sum over all attempts.
    mBytesToDownload = 0;
    for (const BundleVersion& bundle : mMissing)
        mBytesToDownload += bundle.Size;
    if (mBytesToDownload > 0 && !co_await AnnounceDownload())
        co_return false;
    // The check runs only after the downloads succeed, and it needs mMissing to still hold the
    // bundles that DownloadMissing fetched.
    co_return co_await DownloadMissing() && co_await CheckAllWereKept();
}

RoutineOf<std::optional<BundleList>> BundlePatch::FetchList()
{
    if (!mCdnUrl)
    {
        // The package path also gives up a frame, so a retry without a CDN cannot loop within a
        // single frame.
        co_await NextFrame();
        co_return ReadPackageList();
    }

    const HttpRequest request = HttpRequest::Get(BundleDownload::Address(*mCdnUrl, PackedContent::kListName));
    // Even a request that fails at once takes a frame, so that retries can never spin.
    co_await NextFrame();
    co_await request;
    if (request.IsSuccess())
        co_return BundleLists::Parse(request.Body());
    Debug::Log(request.Error());
    co_return std::nullopt;
}

std::optional<BundleList> BundlePatch::ReadPackageList() const
{
    return BundleLists::Parse(Files::TryRead(mPackageFolder / PackedContent::kListName).value_or(""));
}

Routine BundlePatch::OpenWhatIsHere()
{
    mProgress.SetStatus("Checking Files ...");
    mProgress.SetBar(0);
    mMissing.clear();

    const BundleList packaged = ReadPackageList().value_or(BundleList());
    FamilyProgress families(mListed);
    for (size_t index = 0; index < mListed.size(); ++index)
    {
        const BundleVersion& bundle = mListed[index];
        mProgress.SetBar(Fraction(index, mListed.size()));
        mProgress.SetStatus("Checking " + families.Text(bundle, 0).value_or(bundle.Name));
        // Passed before the outcome is known, because the `continue` below would skip it. The
        // status text was already built, so the first bundle of a family shows 0%.
        families.Pass(bundle);
        if (BundleCache::Open(bundle))
            continue;

        // The hash must match as well as the name, since the package may carry another build of a
        // bundle than the CDN lists. Without a CDN both lists come from the package, so the
        // entries match.
        const bool isPackaged = std::ranges::any_of(
            packaged, [&](const BundleVersion& copy) { return copy.Name == bundle.Name && copy.Hash == bundle.Hash; });
        if (!isPackaged || !bundle.OpenFrom(mPackageFolder / bundle.Name))
            mMissing.push_back(bundle);
        // Only a bundle that the cache could not open costs a frame; cached ones follow one
        // another within the same frame.
        co_await NextFrame();
    }
}

RoutineOf<bool> BundlePatch::AnnounceDownload()
{
    AnalyticsHelper::LogCustomEvent("Nstart_patch");
    // A copy, because the shared question is constant and the size differs between attempts.
    PatchQuestion question = kConfirmDownload;
    question.Data = ToText(static_cast<double>(mBytesToDownload) / kBytesPerMegabyte, "0.0");
    co_await mPresenter->Ask(question);

    if (mBytesToDownload >= kSmallestPuzzleDownload)
    {
        // A retry can come through here again, and the exchange keeps it from opening a second
        // puzzle.
        if (!std::exchange(mIsPuzzleOpen, true))
            mPresenter->OpenPuzzle();
        if (!co_await DownloadOpening())
            co_return false;
    }
    AnalyticsHelper::LogCustomEvent("Nend_patch");
    co_return true;
}

RoutineOf<bool> BundlePatch::DownloadOpening()
{
    // The iterator is held across several frames, which works only because nothing else changes
    // mMissing until the erase below.
    const auto opening = std::ranges::find(mMissing, BundleNames::Opening, &BundleVersion::Name);
    if (opening == mMissing.end())
        co_return true;

    const auto show = [this](float progress) {
        mProgress.SetStatus(Format("Downloading Opening ({0:P1})", progress));
        mProgress.SetBar(progress);
    };
    const BundleDownload download(*mCdnUrl, *opening);
    while (!download.IsDone())
    {
        show(download.Progress());
        co_await NextFrame();
    }
    // The loop can end without ever having shown 100%, so it is shown here and given a frame
    // before the install.
    show(1);
    co_await NextFrame();

    // After a failed transfer it stays missing, and has another chance among the rest.
    const BundleDownload::Outcome outcome = download.Install();
    if (outcome == BundleDownload::Outcome::Opened)
        mMissing.erase(opening);
    // Only an unusable bundle ends the attempt here. With any other outcome the patch goes on, and
    // DownloadMissing takes up the opening if it was not erased.
    co_return outcome != BundleDownload::Outcome::Unusable;
}

RoutineOf<bool> BundlePatch::DownloadMissing()
{
    FamilyProgress families(mListed);
    for (size_t index = 0; index < mMissing.size(); ++index)
    {
        const BundleVersion& bundle = mMissing[index];
        // Each bundle gets an equal share of the bar, whatever its size. With 4 missing, the
        // second runs from 0.25 to 0.5, and at half its download the bar stands at 0.375.
        const float barFrom = Fraction(index, mMissing.size());
        const float barTo = Fraction(index + 1, mMissing.size());
        mProgress.SetBar(barFrom);

        const BundleDownload download(*mCdnUrl, bundle);
        while (!download.IsDone())
        {
            const float progress = download.Progress();
            const std::string ownText = Format("{0} ({1:P1})", bundle.Name, progress);
            mProgress.SetStatus("Downloading " + families.Text(bundle, progress).value_or(ownText));
            mProgress.SetBar(std::lerp(barFrom, barTo, progress));
            co_await NextFrame();
        }

        const BundleDownload::Outcome outcome = download.Install();
        // NotKept does not stop the loop, so the remaining bundles still download.
        // CheckAllWereKept deals with it at the end. Any other outcome apart from Opened fails the
        // attempt at once.
        if (outcome != BundleDownload::Outcome::Opened && outcome != BundleDownload::Outcome::NotKept)
            co_return false;
        // Comes after the loop that adds the bundle's own progress; passing it earlier would count
        // it twice in the family's figure.
        families.Pass(bundle);
    }
    co_return true;
}

RoutineOf<bool> BundlePatch::CheckAllWereKept()
{
    // What stays in the list was downloaded but is not held by the cache.
    std::erase_if(mMissing, BundleCache::Holds);
    if (mMissing.empty())
        co_return true;

    for (const BundleVersion& bundle : mMissing)
        Debug::Log(Format("{0} is not cached!", bundle.Name));
    PatchQuestion question = kNotEnoughSpace;
    // Lack of space is the default explanation, and it gives way when the cache names a folder
    // that it cannot write to.
    if (const std::optional<std::filesystem::path> folder = BundleCache::UnwritableFolder())
    {
        question = kCannotWrite;
        question.Data = folder->string();
    }
    // Confirming fails this attempt, so Run can try again after the player has made room;
    // declining quits.
    if (!co_await mPresenter->Ask(question))
    {
        Application::Instance().Quit();
        // Ending would tell the caller that the bundles are there.
        co_await Until([] { return false; });
    }
    co_return false;
}
