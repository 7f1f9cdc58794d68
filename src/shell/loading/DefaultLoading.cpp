#include "shell/loading/DefaultLoading.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(DefaultLoading);

void DefaultLoading::Describe(Members<DefaultLoading>& m)
{
    m.Field(NAMED(LoadingImg)).Field(NAMED(LoadingText)).Field(NAMED(mProgressLoadingBar));
    m.Optional(NAMED(mCharacterElements));
}

void DefaultLoading::OnCreate()
{
    LoadingBase::OnCreate();
    Owner().SetActive(false);
}

void DefaultLoading::ShowLoadingCanvas()
{
    Owner().SetActive(true);
    mProgressLoadingBar->SetFillAmount(0);
    if (const auto& rows = DataManager::LoadingProtos().Values(); !rows.empty())
    {
        const auto& row = rows[Random::Range(0, static_cast<int>(rows.size()))];
        const std::string picture = fmt::format("loading_{}", row->ResouceName);
        if (const auto sprite = BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Interface_BG, picture))
            LoadingImg->SetSprite(sprite);
        LoadingText->SetTextId(row->TextNum);
        LoadingText->Owner().SetActive(true);
    }
    for (const Ref<Object>& element : mCharacterElements)
        element->SetActive(false);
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
