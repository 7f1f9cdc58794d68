#pragma once

#include "core/assets/BundleNames.h"
#include "core/assets/PatchPresenter.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"

namespace ProtoData
{
struct SoulProto;
}

// Brings the device's asset bundles up to date, and loads assets from the open ones. The loads need no instance, and
// answer null for a bundle that is not open or an asset that it lacks.
class BundleManager : public Component
{
public:
    enum class PatchMode
    {
        Local, // Only the bundles inside the application.
        Remote,
    };

    // An asset that arrives on the next frame; a routine can wait on it.
    template <class T>
    class BundleRequest
    {
    public:
        explicit BundleRequest(std::shared_ptr<T> loadedAsset) : mLoadedAsset(std::move(loadedAsset)) {}
        BundleRequest(std::shared_ptr<Package> bundle, std::string_view assetName)
            : mBundle(std::move(bundle)), mAssetName(assetName)
        {
        }

        bool IsDone() const { return !mBundle || Time::FrameCount() > mFirstFrame; }
        float Progress() const { return IsDone() ? 1 : 0; }
        // Null while loading.
        std::shared_ptr<T> Asset() const { return mBundle && IsDone() ? mBundle->Load<T>(mAssetName) : mLoadedAsset; }

    private:
        std::shared_ptr<T> mLoadedAsset;
        std::shared_ptr<Package> mBundle;
        std::string mAssetName;
        int64_t mFirstFrame = Time::FrameCount();
    };

    static Ref<BundleManager> Instance() { return sInstance; }

    PatchMode Mode = PatchMode::Remote;
    // Holds the bundles that ship inside the application, and their list.
    std::filesystem::path PackageFolder;

    // Ends only when every bundle is open; it asks the player and retries by itself.
    static RoutineHandle DownloadAssetBundles(std::string cdnURL, PatchProgress progress);
    // Opens the bundle of the current language's pictures with text, from the cache or else the CDN, and closes those
    // of the other languages; `setBar` hears how far the download has come. It ends at once for English or a bundle
    // that is open already; a fetch that fails is logged, English pictures stand in, and the next patch fetches it. A
    // later call stops an earlier one.
    static RoutineHandle OpenLanguagePictures(std::string cdnURL, std::function<void(float)> setBar = [](float) {});
    // Opens one bundle, downloading it unless that version is cached.
    static Routine LoadAssetBundle(std::string url, std::string bundleName, std::string hash);
    // Assets that are already loaded stay usable.
    static void UnloadAll();

    template <class T>
    static std::shared_ptr<T> LoadFromAssetBundle(std::string_view bundleName, std::string_view assetName)
    {
        const std::shared_ptr<Package> bundle = Assets::Named(bundleName);
        return bundle ? bundle->Load<T>(assetName) : nullptr;
    }

    // No request at all when the bundle is not open.
    template <class T>
    static Shared<BundleRequest<T>> LoadFromAssetBundleAsync(std::string_view bundleName, std::string_view assetName)
    {
        const std::shared_ptr<Package> bundle = Assets::Named(bundleName);
        return bundle ? MakeShared<BundleRequest<T>>(bundle, assetName) : nullptr;
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllFromAssetBundle(std::string_view bundleName)
    {
        const std::shared_ptr<Package> bundle = Assets::Named(bundleName);
        return bundle ? bundle->LoadAll<T>() : std::vector<std::shared_ptr<T>>();
    }

    // The soul's own bundle, unless it has a local skin for the current language.
    static std::string GetSoulBundleName(const ProtoData::SoulProto& soul);

    template <class T>
    static std::shared_ptr<T> LoadSoulFromAssetBundle(const ProtoData::SoulProto& soul, std::string_view assetName)
    {
        return LoadFromAssetBundle<T>(GetSoulBundleName(soul), assetName);
    }

    template <class T>
    static Shared<BundleRequest<T>> LoadSoulFromAssetBundleAsync(const ProtoData::SoulProto& soul,
                                                                 std::string_view assetName)
    {
        return LoadFromAssetBundleAsync<T>(GetSoulBundleName(soul), assetName);
    }

    static void LoadSceneAssetBundle(std::string_view sceneName, Scenes::Mode mode);
    static Shared<SceneLoad> LoadSceneAssetBundleAsync(std::string sceneName, Scenes::Mode mode);

    // Bundles are not probed: load the asset and test the result.
    static bool IsAssetExist(std::string_view bundleName, std::string_view assetName) { return false; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine CoDownloadAssetBundles(std::string cdnURL, PatchProgress progress);
    Routine CoOpenLanguagePictures(std::string cdnURL, std::function<void(float)> setBar);

    static inline Ref<BundleManager> sInstance;
    RoutineHandle mLanguageFetch;
};
