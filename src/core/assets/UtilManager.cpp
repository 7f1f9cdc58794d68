/*
 * Loads templates, sprites and fonts by name and puts copies of templates into the scene. Most
 * methods fix the bundle and pass through LoadOrLog, which logs a missing asset and returns null,
 * so callers must expect null. Templates from bundles then go through Place, which chooses the
 * parent. The two methods that read the built-in assets go their own way, and one of them throws
 * when the asset is missing.
 */
#include "core/assets/UtilManager.h"

#include "core/assets/BundleManager.h"
#include "core/log/Debug.h"
#include "core/text/LocalizationBase.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Template.h"
#include "engine/text/Font.h"
#include "engine/ui/UiRect.h"

namespace
{
// `error` may view a temporary string of the caller, which lives until this call returns. It is
// formatted before the load, even when the load succeeds.
template <class T>
std::shared_ptr<T> LoadOrLog(std::string_view bundleName, std::string_view name, std::string_view error)
{
    std::shared_ptr<T> asset = BundleManager::LoadFromAssetBundle<T>(bundleName, name);
    if (!asset)
        Debug::LogError(error);
    return asset;
}

std::shared_ptr<Sprite> LoadSprite(std::string_view bundleName, std::string_view name)
{
    return LoadOrLog<Sprite>(bundleName, name, Format("NotFound Sprite : {0}", name));
}

Ref<Object> Place(const std::shared_ptr<Template>& stored, Ref<Object> parent)
{
    if (!stored)
        return nullptr;
    // DefaultParent stands in only when the caller gave no parent.
    if (!parent)
        parent = UtilManager::DefaultParent;
    // Only a template with a UiRect goes under the parent. Any other is instantiated without one,
    // even if the caller passed a parent.
    return stored->Instantiate(stored->Prototype().Get<UiRect>() ? parent.Get() : nullptr);
}
} // namespace

Ref<Object> UtilManager::AssetLoadTemplate(std::string_view bundleName, std::string_view templateName,
                                           Ref<Object> parent)
{
    const auto stored = LoadOrLog<Template>(
        bundleName, templateName, Format("Not Found Aseet BundleName : {0}, Template : {1}", bundleName, templateName));
    // A second log entry: LoadOrLog has already reported the bundle and template names.
    if (!stored)
        Debug::LogError(Format("{0} Null", bundleName));
    return Place(stored, parent);
}

Ref<Object> UtilManager::AssetLoadTemplate(std::string_view templateName, Ref<Object> parent)
{
    return Place(LoadOrLog<Template>(BundleNames::TemplateUI, templateName, "obj Null"), parent);
}

Ref<Object> UtilManager::AssetLoadEventTemplate(std::string_view templateName, Ref<Object> parent)
{
    return Place(LoadOrLog<Template>(BundleNames::EVENT, templateName, Format("Not found Asset : {0}", templateName)),
                 parent);
}

Ref<Object> UtilManager::GetResourceTemplate(std::string_view path, Ref<Object> parent)
{
    const std::shared_ptr<Template> stored = Assets::BuiltIn().Load<Template>(path);
    if (!stored)
    {
        Debug::LogError("obj Null");
        return nullptr;
    }

    const Ref<Object> copy = stored->Instantiate();
    // Unlike Place, this does not fall back to DefaultParent, and it attaches the copy whether or
    // not it has a UiRect.
    if (parent)
        copy->SetParent(parent, true);
    return copy;
}

std::shared_ptr<Sprite> UtilManager::AssetLoadUISprite(std::string_view name)
{
    return LoadSprite(BundleNames::Sprites, name);
}

std::shared_ptr<Sprite> UtilManager::AssetLoadLocalizedSprite(std::string_view bundleName, std::string_view baseName)
{
    const std::string own = Format("{0}_{1}", baseName, EnumName(LocalizationBase::Language()));
    // Asks BundleManager directly so that a miss is not logged here, since the fallback below is a
    // normal path.
    if (std::shared_ptr<Sprite> sprite =
            BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::LanguagePictures(), own))
        return sprite;
    // The fallback comes from the caller's bundle, not from the language's: "title" becomes
    // "title_EN" there. Only a miss here is logged.
    return LoadSprite(bundleName, Format("{0}_EN", baseName));
}

std::shared_ptr<Sprite> UtilManager::AssetLoadLocalizedUISprite(std::string_view baseName)
{
    return AssetLoadLocalizedSprite(BundleNames::Sprites, baseName);
}

std::shared_ptr<Sprite> UtilManager::AssetLoadUISpriteNumber(std::string_view name)
{
    return LoadSprite(BundleNames::SpriteNumbers, name);
}

std::shared_ptr<Sprite> UtilManager::AssetLoadUIPinkSpriteNumber(std::string_view name)
{
    return LoadSprite(BundleNames::SpritePinkNumbers, name);
}

std::shared_ptr<Sprite> UtilManager::AssetLoadUIBlueSpriteNumber(std::string_view name)
{
    return LoadSprite(BundleNames::SpriteBlueNumbers, name);
}

std::shared_ptr<Sprite> UtilManager::AssetLoadEventUISprite(std::string_view name)
{
    // Event sprites come from the same bundle as the templates of AssetLoadEventTemplate.
    return LoadSprite(BundleNames::EVENT, name);
}

std::shared_ptr<Sprite> UtilManager::GetSpriteBundleOrPath(std::string_view path)
{
    const std::shared_ptr<Sprite> sprite = Assets::BuiltIn().Load<Sprite>(path);
    // A missing sprite throws here, whereas the bundle loaders above return null.
    if (!sprite)
        ThrowMissingAsset(typeid(Sprite), path);
    // The caller gets its own Sprite object, so changing its fields leaves the loaded one as it
    // was.
    return std::make_shared<Sprite>(*sprite);
}

std::shared_ptr<Font> UtilManager::AssetLoadUIFont(std::string_view name)
{
    return LoadOrLog<Font>(BundleNames::FontAsset, name, Format("NotFound Font : {0}", name));
}
