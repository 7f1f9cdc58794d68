/*
 * Reads five numbers separated by whitespace, an outline's width and then its color, and reports a
 * missing or malformed one as the file's failure.
 */
#include "engine/text/Lettering.h"

#include "engine/io/Package.h"

#include <sstream>

std::shared_ptr<Lettering> Lettering::Decode(const AssetFile& file)
{
    auto lettering = std::make_shared<Lettering>();
    Color& color = lettering->OutlineColor;
    if (!(std::istringstream(file.Bytes) >> lettering->OutlineWidth >> color.R >> color.G >> color.B >> color.A))
        file.Fail("expected an outline's width and its red, green, blue and alpha");
    return lettering;
}
