#include "shell/loading/DefaultLoading.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(DefaultLoading);

namespace
{
// Decoded for each showing and let go when the screen hides. Through the bundle's cache each illustration, once
// shown, would stay decoded and on the device for the rest of the run, a few megabytes apiece, for a screen that is
// seen for a moment at each scene change.
std::shared_ptr<Sprite> FreshPicture(std::string name)
{
    const std::shared_ptr<Package> bundle = Assets::Named(BundleNames::Interface_BG);
    for (const std::string_view extension : Texture::kExtensions)
    {
        const std::string path = name + std::string(extension);
        std::optional<std::string> bytes = bundle ? bundle->Read(path) : std::nullopt;
        if (!bytes)
            continue;
        const AssetFile file{.Name = name,
                             .Extension = std::string(extension),
                             .Bytes = std::move(*bytes),
                             .SourcePath = bundle->Name() + "/" + path,
                             .Owner = *bundle};
        return Sprite::FromTexture(Texture::Decode(file), std::move(name));
    }
    return nullptr;
}
} // namespace

void DefaultLoading::Describe(Members<DefaultLoading>& m)
{
    m.Field(NAMED(LoadingImg)).Field(NAMED(LoadingText)).Field(NAMED(mProgressLoadingBar));
    m.Optional(NAMED(mCharacterElements));
}

void DefaultLoading::OnCreate()
{
    LoadingBase::OnCreate();
    mTemplatePicture = LoadingImg->GetSprite();
    Owner().SetActive(false);
}

void DefaultLoading::ShowLoadingCanvas()
{
    Owner().SetActive(true);
    mProgressLoadingBar->SetFillAmount(0);
    if (const auto& rows = DataManager::LoadingProtos().Values(); !rows.empty())
    {
        const auto& row = rows[Random::Range(0, static_cast<int>(rows.size()))];
        if (auto sprite = FreshPicture(fmt::format("loading_{}", row->ResouceName)))
            LoadingImg->SetSprite(std::move(sprite));
        LoadingText->SetTextId(row->TextNum);
        LoadingText->Owner().SetActive(true);
    }
    for (const Ref<Object>& element : mCharacterElements)
        element->SetActive(false);
}

void DefaultLoading::HideLoadingCavnas()
{
    LoadingImg->SetSprite(mTemplatePicture);
    LoadingBase::HideLoadingCavnas();
}

Routine DefaultLoading::CoWaitAsyncOperation(Shared<SceneLoad> operation, float min, float max)
{
    // The bar creeps on even while the load reports nothing.
    constexpr float kCreepPerSecond = 0.01f;
    float extra = 0;
    while (!operation->IsDone())
    {
        extra += Time::Delta() * kCreepPerSecond;
        mProgressLoadingBar->SetFillAmount(std::min(max, min + (max - min) * operation->Progress + extra));
        co_await NextFrame();
    }
}
