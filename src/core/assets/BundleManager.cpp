#include "core/assets/BundleManager.h"

#include "core/assets/BundleDownload.h"
#include "core/assets/BundlePatch.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Strings.h"

REGISTER_COMPONENT(BundleManager);

void BundleManager::OnCreate()
{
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
    BundlePatch patch(Mode == PatchMode::Remote ? std::optional(cdnURL) : std::nullopt, PackageFolder, progress);
    co_await patch.Run();
}

Routine BundleManager::LoadAssetBundle(std::string url, std::string bundleName, std::string hash)
{
    const BundleVersion bundle{bundleName, hash};
    if (!bundle.IsWellFormed() || BundleCache::Open(bundle))
        co_return;

    const BundleDownload download(url, bundle);
    co_await download;
    download.Install();
}

void BundleManager::UnloadAll()
{
    while (Assets::Packages().size() > 1)
        Assets::Close(std::string(Assets::Packages().back()->Name()));
}

std::string BundleManager::GetSoulBundleName(const ProtoData::SoulProto& soul)
{
    const SupportedLanguage language = LocalizationBase::Language();
    const bool hasLocalSkin = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD &&
                              (language == SupportedLanguage::AR || language == SupportedLanguage::TU) &&
                              std::ranges::count(soul.localSkin, Strings::ToLower(EnumName(language))) > 0;
    return hasLocalSkin ? BundleNames::Localize : soul.BundleName;
}

void BundleManager::LoadSceneAssetBundle(std::string_view sceneName, Scenes::Mode mode)
{
    Scenes::Load(sceneName, mode);
}

Shared<SceneLoad> BundleManager::LoadSceneAssetBundleAsync(std::string sceneName, Scenes::Mode mode)
{
    return Scenes::LoadAsync(std::move(sceneName), mode);
}
