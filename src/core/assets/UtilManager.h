#pragma once

#include "engine/scene/Object.h"

struct Font;
struct Sprite;

// Fetches templates, sprites and fonts from their usual bundles. What is missing is logged, and comes back null.
class UtilManager
{
public:
    // Where a template goes when no parent is given: the navigation hub sets it to its canvas.
    static inline Ref<Object> DefaultParent;

    // These make a copy. Only one whose root is an interface rectangle goes under the parent.
    static Ref<Object> AssetLoadTemplate(std::string_view bundleName, std::string_view templateName,
                                         Ref<Object> parent = nullptr);
    static Ref<Object> AssetLoadTemplate(std::string_view templateName, Ref<Object> parent = nullptr);
    static Ref<Object> AssetLoadEventTemplate(std::string_view templateName, Ref<Object> parent = nullptr);
    // From the built-in resources. The copy keeps its place in the world under the parent.
    static Ref<Object> GetResourceTemplate(std::string_view path, Ref<Object> parent = nullptr);

    static std::shared_ptr<Sprite> AssetLoadUISprite(std::string_view name);
    // The picture "{base}_{language code}" of the game's language from that language's bundle, or the English one from
    // `bundleName` where that language has none or its bundle is not here yet.
    static std::shared_ptr<Sprite> AssetLoadLocalizedSprite(std::string_view bundleName, std::string_view baseName);
    static std::shared_ptr<Sprite> AssetLoadLocalizedUISprite(std::string_view baseName);
    static std::shared_ptr<Sprite> AssetLoadUISpriteNumber(std::string_view name);
    static std::shared_ptr<Sprite> AssetLoadUIPinkSpriteNumber(std::string_view name);
    static std::shared_ptr<Sprite> AssetLoadUIBlueSpriteNumber(std::string_view name);
    static std::shared_ptr<Sprite> AssetLoadEventUISprite(std::string_view name);
    // A copy of a built-in sprite; throws when there is none.
    static std::shared_ptr<Sprite> GetSpriteBundleOrPath(std::string_view path);

    static std::shared_ptr<Font> AssetLoadUIFont(std::string_view name);
};
