/*
 * Runs the startup patch, swaps the language pictures and opens single bundles on request. The
 * static entry points start their coroutines on the current instance, so one must exist before
 * they are called. Opened bundles land in the shared `Assets` packages, where the loading
 * templates find them by name. Single bundles try the cache before the network.
 */
#include "core/assets/BundleManager.h"

#include "core/assets/BundleDownload.h"
#include "core/assets/BundlePatch.h"
#include "core/data/LanguageBundles.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

REGISTER_COMPONENT(BundleManager);

void BundleManager::OnCreate()
{
    // The newest manager takes over; `OnDestroy` compares against this.
    sInstance = this;
    Mode = PatchMode::Remote;
    PackageFolder = PackedContent::Installed().PackageFolder();
}

void BundleManager::OnDestroy()
{
    // A manager that a newer one has replaced leaves that one's bundles alone.
    if (sInstance == this)
        UnloadAll();
}

RoutineHandle BundleManager::DownloadAssetBundles(std::string cdnURL, PatchProgress progress)
{
    return sInstance->Start(sInstance->CoDownloadAssetBundles(std::move(cdnURL), std::move(progress)));
}

Routine BundleManager::CoDownloadAssetBundles(std::string cdnURL, PatchProgress progress)
{
    // Without an address the patch has only the package folder to work from. The patch lives in
    // this coroutine's frame, so it must be awaited here to outlast its run.
    BundlePatch patch(Mode == PatchMode::Remote ? std::optional(cdnURL) : std::nullopt, PackageFolder, progress);
    co_await patch.Run();
}

RoutineHandle BundleManager::OpenLanguagePictures(std::string cdnURL, std::function<void(float)> setBar)
{
    // Stopping the earlier fetch keeps a quick second language change from leaving two fetches
    // racing to open pictures.
    sInstance->mLanguageFetch.Stop();
    sInstance->mLanguageFetch =
        sInstance->Start(sInstance->CoOpenLanguagePictures(std::move(cdnURL), std::move(setBar)));
    return sInstance->mLanguageFetch;
}

// The address is taken by value because the coroutine outlives the caller's string.
Routine BundleManager::CoOpenLanguagePictures(std::string cdnURL, std::function<void(float)> setBar)
{
    const std::string name = BundleNames::LanguagePictures();
    // Loops over a copy, since closing a package changes the list being walked.
    for (const std::shared_ptr<Package>& open : std::vector(Assets::Packages()))
        if (open->Name().starts_with(LanguageBundles::kPrefix) && open->Name() != name)
            Assets::Close(open->Name());
    // Tested after the closing loop, so a switch to English still closes the previous language's
    // pictures.
    if (LocalizationBase::Language() == SupportedLanguage::EN || Assets::Named(name) || Mode != PatchMode::Remote)
        co_return;

    const HttpRequest request = HttpRequest::Get(BundleDownload::Address(cdnURL, PackedContent::kListName));
    co_await request;
    const std::optional<BundleList> listed =
        request.IsSuccess() ? BundleLists::Parse(request.Body()) : std::optional<BundleList>();
    // The default iterator is only a placeholder: the test below checks `listed` first and never
    // compares it.
    const auto bundle = listed ? std::ranges::find(*listed, name, &BundleVersion::Name) : BundleList::const_iterator();
    if (!listed || bundle == listed->end())
    {
        // A language without pictures of its own is not listed.
        if (!request.IsSuccess())
            Debug::LogWarning(
                Format("The list of bundles did not come, so English pictures stand in: {0}", request.Error()));
        co_return;
    }
    if (BundleCache::Open(*bundle))
        co_return;

    const BundleDownload download(cdnURL, *bundle);
    // Polls once a frame instead of awaiting the download, so the bar can move.
    while (!download.IsDone())
    {
        setBar(download.Progress());
        co_await NextFrame();
    }
    // The loop ends without reporting the finished state, so the bar is filled here.
    setBar(1);
    if (download.Install() != BundleDownload::Outcome::Opened)
        Debug::LogWarning(Format("{0} did not open, so English pictures stand in until the next start", name));
}

Routine BundleManager::LoadAssetBundle(std::string url, std::string bundleName, std::string hash)
{
    // Size stays 0, which passes the well-formed check; the hash alone identifies the version.
    const BundleVersion bundle{bundleName, hash};
    // The check must come first, because the name and hash become part of a path and the name part
    // of an address.
    if (!bundle.IsWellFormed() || BundleCache::Open(bundle))
        co_return;

    const BundleDownload download(url, bundle);
    co_await download;
    download.Install();
}

void BundleManager::UnloadAll()
{
    // Closes from the back and leaves the first package open. The name is copied so that it
    // doesn't depend on the package surviving the close.
    while (Assets::Packages().size() > 1)
        Assets::Close(std::string(Assets::Packages().back()->Name()));
}

std::string BundleManager::GetSoulBundleName(const ProtoData::SoulProto& soul)
{
    const SupportedLanguage language = LocalizationBase::Language();
    // All three conditions must hold: world data, Arabic or Turkish as the language, and its
    // lower-case name, such as "ar", in the soul's list. Otherwise the soul's own bundle is used.
    const bool hasLocalSkin = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD &&
                              (language == SupportedLanguage::AR || language == SupportedLanguage::TU) &&
                              std::ranges::count(soul.localSkin, Strings::ToLower(EnumName(language))) > 0;
    return hasLocalSkin ? BundleNames::Localize : soul.BundleName;
}

void BundleManager::LoadSceneAssetBundle(std::string_view sceneName, Scenes::Mode mode)
{
    // Scenes come straight from `Scenes`; no bundle is opened or downloaded for them here.
    Scenes::Load(sceneName, mode);
}

Shared<SceneLoad> BundleManager::LoadSceneAssetBundleAsync(std::string sceneName, Scenes::Mode mode)
{
    return Scenes::LoadAsync(std::move(sceneName), mode);
}
