#pragma once

#include "core/assets/BundleList.h"
#include "core/assets/PatchPresenter.h"

// One run of the patch: opens every listed bundle from the cache, the application's package or the CDN.
class BundlePatch
{
public:
    // Without a CDN, the package's own list and bundles stand in for it.
    BundlePatch(std::optional<std::string> cdnUrl, std::filesystem::path packageFolder, PatchProgress progress);

    // Tries until it succeeds.
    Routine Run();

private:
    RoutineOf<bool> Attempt();
    RoutineOf<std::optional<BundleList>> FetchList();
    std::optional<BundleList> ReadPackageList() const;
    Routine OpenWhatIsHere();
    RoutineOf<bool> AnnounceDownload();
    RoutineOf<bool> DownloadOpening();
    RoutineOf<bool> DownloadMissing();
    RoutineOf<bool> CheckAllWereKept();

    std::optional<std::string> mCdnUrl;
    std::filesystem::path mPackageFolder;
    PatchProgress mProgress;
    std::shared_ptr<PatchPresenter> mPresenter = PatchPresenter::Current();

    BundleList mListed;
    BundleList mMissing;
    int64_t mBytesToDownload = 0;
    bool mIsPuzzleOpen = false;
    bool mIsListIncomplete = false;
};
