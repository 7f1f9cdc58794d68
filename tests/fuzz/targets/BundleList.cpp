#include "core/assets/BundleList.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

// "list.json" from the CDN; whatever is wrong with it makes no list.
FUZZ_TARGET(BundleList)
{
    if (const std::optional<BundleList> list = BundleLists::Parse(input))
    {
        for (const BundleVersion& bundle : *list)
        {
            if (!bundle.IsWellFormed())
                std::abort();
        }
    }
}
