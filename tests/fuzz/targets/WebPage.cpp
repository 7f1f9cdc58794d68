#include "shell/platform/WebDocument.h"
#include "tests/fuzz/FuzzTarget.h"

// A page that the web view shows, from a notice or a link.
FUZZ_TARGET(WebPage)
{
    for (const WebDocument::Block& block : WebDocument::Parse(input))
    {
        if (!block.Address.empty())
            WebDocument::Resolve("https://example.test/notice/page.html", block.Address);
    }
}
