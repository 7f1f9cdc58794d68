/*
 * Keeps a list of banner pictures for each language and shows one at a time, moving on by timer or
 * by button. OnStart builds the lists, picks a random place and starts the RollingBannel loop.
 * Each step rebuilds the lists before it moves, so SettingSprite, which chooses the list that
 * ShownList reads, must run before SetSprite. A press on the picture follows the table row behind
 * it.
 */
#include "social/notices/NewBannel.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/LanguageBundles.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Assets.h"
#include "engine/io/WebOpener.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "shell/lobby/LobbyOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/rules/EventPages.h"

using Enumerations::RollingBannerType;

REGISTER_COMPONENT(NewBannel);

void NewBannel::Describe(Members<NewBannel>& m)
{
    m.Field(NAMED(mImageBannel)).Optional(NAMED(fRollingTime)).Field(NAMED(mSupportedLanguages));
    m.Action(NAMED(OnclickedBannel)).Action(NAMED(OnclickedBtn));
}

void NewBannel::OnStart()
{
    SettingSprite();
    mCurrentIdx = Random::Range(0, static_cast<int>(ShownList().size()));
    SetSprite();
    Start(RollingBannel());
}

// English pictures lie in the event bundle, the others in their language's bundle, which may arrive while the lobby is
// shown.
void NewBannel::BuildList(SupportedLanguage language)
{
    // Cleared before the bundle is looked up, so a missing bundle leaves an empty list and
    // SettingSprite falls back to English.
    std::vector<RollingBannerInfo>& list = mDicSprite[language];
    list.clear();
    std::string bundleName = language == SupportedLanguage::EN ? BundleNames::EVENT : LanguageBundles::Of(language);
    const std::shared_ptr<Package> bundle = Assets::Named(bundleName);
    if (!bundle)
        return;
    for (const auto& row : DataManager::RollingBannerProtos().Values())
    {
        if (row->insertBanner == 0 || (row->bannerType == RollingBannerType::MAKEPOPUP && !EventPages::IsEnabled(*row)))
            continue;
        // A row with no picture of this name in the bundle is left out, so the two languages'
        // lists can differ in length.
        std::string name = Format("{0}_{1}", row->spriteName, EnumName(language));
        if (bundle->Contains<Sprite>(name))
            list.push_back({row, std::move(name), bundleName});
    }
}

void NewBannel::SettingSprite()
{
    const SupportedLanguage language = LocalizationBase::Language();
    BuildList(SupportedLanguage::EN);
    if (language != SupportedLanguage::EN && std::ranges::count(mSupportedLanguages, language) > 0)
        BuildList(language);
    mCurrnetNation = mDicSprite[language].empty() ? SupportedLanguage::EN : language;
}

void NewBannel::SetSprite()
{
    // Wraps past the end: with three banners, index 2 steps to 3 and comes back as 0. It also
    // catches a rebuilt list that is shorter than the last one.
    if (mCurrentIdx >= std::ssize(ShownList()))
        mCurrentIdx = 0;
    mImageBannel->Owner().SetActive(!ShownList().empty());
    if (ShownList().empty())
        return;
    const RollingBannerInfo& shown = ShownList()[mCurrentIdx];
    mImageBannel->SetSprite(BundleManager::LoadFromAssetBundle<Sprite>(shown.bundleName, shown.spriteName));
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
        // Reads and clears the flag at once, so a press costs one tick. At 3 seconds a tick, a
        // press at second 1 holds its picture until second 6.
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
    // The Mileage test must come before the general POPUPLINK one, which would otherwise take that
    // row. Other banner types do nothing.
    if (row.bannerType == RollingBannerType::PACKAGE)
        StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE, row.packageIndex);
    else if (row.bannerType == RollingBannerType::URL)
        WebOpener::Open(row.url);
    else if (row.bannerType == RollingBannerType::POPUPLINK && row.popupName == "Mileage")
        LobbyOpeners::OpenMileage();
    else if (row.bannerType == RollingBannerType::POPUPLINK || row.bannerType == RollingBannerType::MAKEPOPUP)
        EventPages::Open(row.popupName);
}
