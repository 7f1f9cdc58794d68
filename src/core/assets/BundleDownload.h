#pragma once

#include "core/assets/BundleCache.h"
#include "engine/io/Http.h"

// One bundle on its way from the CDN; a routine can wait on it.
class BundleDownload
{
public:
    enum class Outcome
    {
        Opened,
        TransferFailed,
        Unusable, // It arrived, but is not what the list promised.
        NotKept,  // The device could not store it.
    };

    // Joins with exactly one '/'.
    static std::string Address(std::string_view baseUrl, std::string_view name);

    BundleDownload(std::string_view baseUrl, BundleVersion bundle);

    bool IsDone() const { return mRequest.IsDone(); }
    float Progress() const { return mRequest.Progress(); }
    // Once done: checks what arrived, caches it and opens it.
    Outcome Install() const;

private:
    BundleVersion mBundle;
    HttpRequest mRequest;
};
