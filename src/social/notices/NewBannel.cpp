#include "social/notices/NewBannel.h"

#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Assets.h"
#include "engine/io/WebOpener.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "shell/MainWindowLinker.h"
#include "social/notices/EventPages.h"

using Enumerations::RollingBannerType;

REGISTER_COMPONENT(NewBannel);

void NewBannel::Describe(Members<NewBannel>& m)
{
    m.Field(NAMED(mImageBannel)).Optional(NAMED(fRollingTime)).Field(NAMED(mSupportedLanguages));
    m.Action(NAMED(OnclickedBannel)).Action(NAMED(OnclickedBtn));
}

void NewBannel::OnStart()
{
    BuildLists();
    SettingSprite();
    mCurrentIdx = Random::Range(0, static_cast<int>(ShownList().size()));
    SetSprite();
    Start(RollingBannel());
}

void NewBannel::BuildLists()
{
    const std::shared_ptr<Package> bundle = Assets::Named(BundleNames::EVENT);
    if (!bundle)
        return;
    for (const auto& row : DataManager::RollingBannerProtos().Values())
    {
        if (row->insertBanner == 0 || (row->bannerType == RollingBannerType::MAKEPOPUP && !EventPages::IsEnabled(*row)))
            continue;
        for (const SupportedLanguage language : mSupportedLanguages)
        {
            std::string name = Format("{0}_{1}", row->spriteName, EnumName(language));
            if (bundle->Contains<Sprite>(name))
                mDicSprite[language].push_back({row, std::move(name)});
        }
    }
}

void NewBannel::SettingSprite()
{
    const SupportedLanguage language = LocalizationBase::Language();
    mCurrnetNation = std::ranges::count(mSupportedLanguages, language) > 0 ? language : SupportedLanguage::EN;
}

void NewBannel::SetSprite()
{
    if (mCurrentIdx >= std::ssize(ShownList()))
        mCurrentIdx = 0;
    mImageBannel->Owner().SetActive(!ShownList().empty());
    if (!ShownList().empty())
        mImageBannel->SetSprite(UtilManager::AssetLoadEventUISprite(ShownList()[mCurrentIdx].spriteName));
}

void NewBannel::StepToNext()
{
    SettingSprite();
    ++mCurrentIdx;
    SetSprite();
}

Routine NewBannel::RollingBannel()
{
    while (true)
    {
        co_await Seconds(fRollingTime);
        if (!std::exchange(stopRolling, false))
            StepToNext();
    }
}

void NewBannel::OnclickedBtn()
{
    StepToNext();
    stopRolling = true;
}

void NewBannel::OnclickedBannel()
{
    if (ShownList().empty())
        return;
    const ProtoData::RollingBannerProto& row = *ShownList()[mCurrentIdx].protoData;
    if (row.bannerType == RollingBannerType::PACKAGE)
        MainWindowLinker::Instance()->OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE, row.packageIndex);
    else if (row.bannerType == RollingBannerType::URL)
        WebOpener::Open(row.url);
    else if (row.bannerType == RollingBannerType::POPUPLINK && row.popupName == "Mileage")
        MainWindowLinker::Instance()->OpenLobbyMileage();
    else if (row.bannerType == RollingBannerType::POPUPLINK || row.bannerType == RollingBannerType::MAKEPOPUP)
        EventPages::Open(row.popupName);
}
