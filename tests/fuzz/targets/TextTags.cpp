#include "engine/text/RichText.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

// A label's text, which may carry tags from a table, the server or another player.
FUZZ_TARGET(TextTags)
{
    for (const bool readTags : {true, false})
    {
        const StyledText styled = RichText::Parse(input, readTags);
        if (styled.Styles.size() != styled.Units.size() || styled.SourceOffsets.size() != styled.Units.size() + 1 ||
            styled.SourceOffsets.back() != std::ssize(input))
            std::abort();
    }
    RichText::Strip(input);
}
