#pragma once

#include "engine/scene/Object.h"

class HttpRequest;
class Image;
class RawImage;
struct Sprite;

// Filling an image from a bundle or from the web. The routines run on `behaviour`, and fade the picture in.
namespace InterfaceExtensionMethods
{
inline constexpr int kNoClanIcon = -1;

// At once. A picture that is missing is logged, and leaves the image empty.
void LoadImage(Image& image, std::string_view bundleName, std::string_view assetName);
void LoadImage(RawImage& image, std::string_view bundleName, std::string_view assetName);

// Starts nothing for an image that is missing or inactive. A clan icon's number takes the place of the asset's name.
RoutineHandle LoadImageAsync(Ref<Component> behaviour, Ref<Image> image, std::string bundleName, std::string assetName,
                             int clanIconNum = kNoClanIcon, bool noAnim = false);
RoutineHandle LoadImageAsync(Ref<Component> behaviour, Ref<RawImage> image, std::string bundleName,
                             std::string assetName, std::optional<Color> finalColor = {});
// After a failure the image stays transparent. Textures always keep their pixels, whatever `nonReadable` says.
RoutineHandle LoadImageAsyncFromURL(Ref<Component> behaviour, Ref<Image> image, std::string url,
                                    bool nonReadable = false, bool noFade = false);
// Null, and logged, for a failed download or one that is no picture.
std::shared_ptr<Sprite> SpriteOf(const HttpRequest& download);
} // namespace InterfaceExtensionMethods
