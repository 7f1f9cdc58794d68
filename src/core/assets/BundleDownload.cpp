/*
 * Fetches one bundle, then verifies, caches and opens it. The request starts from the constructor,
 * and `Install` follows once it is done.
 */
#include "core/assets/BundleDownload.h"

#include "core/log/Debug.h"

std::string BundleDownload::Address(std::string_view baseUrl, std::string_view name)
{
    return std::string(baseUrl).append(baseUrl.ends_with('/') ? "" : "/").append(name);
}

// `mBundle` must stay declared before `mRequest`, whose address reads the name already moved into
// it.
BundleDownload::BundleDownload(std::string_view baseUrl, BundleVersion bundle)
    : mBundle(std::move(bundle)), mRequest(HttpRequest::Get(Address(baseUrl, mBundle.Name)))
{
}

BundleDownload::Outcome BundleDownload::Install() const
{
    if (!mRequest.IsSuccess())
    {
        Debug::Log(mRequest.Error());
        return Outcome::TransferFailed;
    }
    // Checked before storing, because `Store` evicts the cached version.
    if (!mBundle.Matches(mRequest.Body()))
        return Outcome::Unusable;
    if (!BundleCache::Store(mBundle, mRequest.Body()))
        return Outcome::NotKept;
    return BundleCache::Open(mBundle) ? Outcome::Opened : Outcome::Unusable;
}
