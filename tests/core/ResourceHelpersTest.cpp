/*
 * Covers helpers that choose a picture, template, bundle or time from the current circumstances:
 * country, language, rule set, local hour and stored values. The tests open installed or in-memory
 * packages, set the shared state that a helper reads, and then compare what it picks. Since
 * language, data mode, clock and default parent are process-wide, they have to be set before the
 * call that depends on them.
 */
#include "core/assets/BundleManager.h"
#include "core/assets/StaticResourceManager.h"
#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/state/FreeSummonTimes.h"
#include "core/state/StoreData.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

using namespace Enumerations;

TEST(StaticResources, CoverEveryGradeRuneLevelAndCountry)
{
    PackedContent::Installed().OpenAll();
    // The manager's Instance() is dereferenced next, so the template that carries it has to be
    // instantiated first.
    Template::Require("StaticResources")->Instantiate();
    const StaticResourceManager& resources = *StaticResourceManager::Instance();

    EXPECT_EQ(resources.GetItemFrame(1), resources.GetItemFrame(ItemGradeType::Normal));
    EXPECT_NE(resources.GetItemFrame(1), resources.GetItemFrame(ItemGradeType::Rare));
    EXPECT_TRUE(resources.GetItemBackground(7));
    EXPECT_TRUE(resources.ClassIcons[CharacterType::RaidBoss]);
    EXPECT_TRUE(resources.GetSystemIcon("Icon_gold"));
    EXPECT_FALSE(resources.GetSystemIcon("no such icon"));

    for (const auto country : EnumValues<SupportedCountry>())
    {
        const auto icon = resources.GetNationIcon(country);
        const auto picture = resources.GetNationPicture(country);
        ASSERT_TRUE(icon && picture) << EnumName(country);
        // An icon and its picture must agree in name and size, so that one can stand in for the
        // other.
        EXPECT_EQ(picture->Name, icon->Name);
        EXPECT_EQ(Vec2(picture->Width, picture->Height), Vec2(icon->Width, icon->Height)) << icon->Name;
    }
    // UNDEFINED has a flag of its own. The number 1 is not among the countries walked through
    // above, and gives nothing instead of that flag.
    EXPECT_EQ(resources.GetNationIcon(SupportedCountry::UNDEFINED)->Name, "WOR");
    EXPECT_FALSE(resources.GetNationIcon(SupportedCountry{1}));
    EXPECT_FALSE(resources.GetNationPicture(SupportedCountry{1}));
}

TEST(UtilManager, OnlyAnInterfaceTemplateGoesUnderTheParent)
{
    Assets::Open(Package::InMemory(BundleNames::TemplateUI, {{"Flat.xml", "<UiRect/>"}, {"Solid.xml", "<Object/>"}}));
    const Ref<Object> given = Object::Create("Given");
    UtilManager::DefaultParent = Object::Create("Hub");

    // The default parent is used only when none is given. A template whose root is a plain Object
    // stays without a parent even if one is passed.
    EXPECT_EQ(UtilManager::AssetLoadTemplate("Flat")->Parent(), UtilManager::DefaultParent.Get());
    EXPECT_EQ(UtilManager::AssetLoadTemplate("Flat", given)->Parent(), given.Get());
    EXPECT_EQ(UtilManager::AssetLoadTemplate("Solid", given)->Parent(), nullptr);
    // A name that cannot be found gives an empty reference and no exception. The event loader does
    // not find "Flat" either, although the interface package has it.
    EXPECT_FALSE(UtilManager::AssetLoadTemplate("Missing"));
    EXPECT_FALSE(UtilManager::AssetLoadEventTemplate("Flat"));
}

TEST(UtilManager, ALocalizedPictureIsThatOfTheChosenLanguageWhateverTheDevicesIs)
{
    PackedContent::Installed().OpenAll();
    for (const SupportedLanguage language : {SupportedLanguage::JP, SupportedLanguage::AR, SupportedLanguage::EN})
    {
        LocalizationBase::SetLanguage(language);
        // The caller gives the name without a language; the suffix is added, as in
        // "summon_banner_JP".
        const std::shared_ptr<Sprite> banner = UtilManager::AssetLoadLocalizedUISprite("summon_banner");
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->Name, "summon_banner_" + std::string(EnumName(language)));
    }
}

TEST(MainBackgroundLoader, FadesInTheBackdropOfTheLocalHourEachTimeItIsShown)
{
    // The same pixel serves as both pictures, because the check is about which texture is shown,
    // not how it looks.
    const std::string png = Bitmap(1, 1).EncodePng();
    Assets::Open(Package::InMemory(BundleNames::Story, {{"day.png", png}, {"night.png", png}}));
    // The object starts inactive, so that the clock can be set before it is first shown.
    const auto image =
        Template::FromText("Backdrop", R"(<Object component="RawImage MainBackgroundLoader" active="false"
                                                                 mDayImage="day" mNightImage="night"/>)")
            ->Instantiate<RawImage>();
    WallClock::SetLocalOffset(TimeSpan(9, 0, 0));

    // Day begins at 6:00 and ends just before 18:00. The order alternates night and day, so each
    // showing has to replace the previous picture.
    const std::pair<TimeSpan, const char*> cases[] = {
        {{5, 59, 0}, "night"}, {{6, 0, 0}, "day"}, {{18, 0, 0}, "night"}, {{17, 59, 0}, "day"}};
    for (const auto& [time, shown] : cases)
    {
        // The cases are local times, nine hours ahead of the clock's UTC. 6:00 is 21:00 UTC on the
        // day before, so reading the UTC hour would give night where day is expected.
        WallClock::Set((DateTime(2030, 1, 2) + time).ToUtc());
        image->Owner().SetActive(true);
        // After 0.3 seconds the fade must still be running; three more frames have to complete it.
        for (int frame = 0; frame < 3; ++frame)
            Frame::Run(0.1f);
        EXPECT_EQ(image->GetTexture(), Assets::Find<Texture>(shown)) << time.ToString();
        EXPECT_LT(image->Alpha(), 1);

        for (int frame = 0; frame < 3; ++frame)
            Frame::Run(0.1f);
        EXPECT_EQ(image->Alpha(), 1);
        // Hiding the object lets the next case's activation start a new fade.
        image->Owner().SetActive(false);
    }
}

TEST(SoulBundle, ALocalSkinNeedsTheWorldRulesAndItsOwnLanguage)
{
    const ProtoData::SoulProto soul{.localSkin = {"tu", "en"}, .BundleName = "soul_ash"};
    // The skin's languages are in lower case, yet "tu" matches TU. Arabic is not listed, and
    // English gets the ordinary bundle even though it is listed.
    const std::tuple<PROTO_DATA_MODE, SupportedLanguage, const char*> cases[] = {
        {PROTO_DATA_MODE::WORLD, SupportedLanguage::TU, "localize"},
        {PROTO_DATA_MODE::ORIGINAL, SupportedLanguage::TU, "soul_ash"},
        {PROTO_DATA_MODE::WORLD, SupportedLanguage::AR, "soul_ash"},
        {PROTO_DATA_MODE::WORLD, SupportedLanguage::EN, "soul_ash"}};
    for (const auto& [mode, language, bundle] : cases)
    {
        DataManager::ProtoDataMode = mode;
        LocalizationBase::SetLanguage(language);
        EXPECT_EQ(BundleManager::GetSoulBundleName(soul), bundle) << EnumName(mode) << EnumName(language);
    }
}

TEST(FreeSummon, ReturnsAtTheLatestOfTheServersAndTheStoredTimes)
{
    DataManager::SetUserData(MakeShared<UserData>());
    // Both names share one record, so the times set below reach the user.
    const auto summons = DataManager::UserData()->GachaDailyDungeonInfo = MakeShared<GachaDailyLimitInfo>();
    summons->SoulNextReaminTime = DateTime(2020, 1, 1);
    summons->RuneNextReaminTime = DateTime(2020, 1, 2);
    // A stored time that cannot be read is passed over, and the later of the server's two times
    // wins.
    KeyValueStore::Instance().SetString("SummonBPTime", "damaged");
    EXPECT_EQ(FreeSummonTimes::GetLongTimeAboutFreeSummon(), DateTime(2020, 1, 2).Ticks());

    // This stored time is later than both of the server's, so it decides, even with the damaged
    // entry still in place.
    KeyValueStore::Instance().SetString("SummonResourceTime", "2020-01-03 00:00:00");
    EXPECT_EQ(FreeSummonTimes::GetLongTimeAboutFreeSummon(), DateTime(2020, 1, 3).Ticks());
}
