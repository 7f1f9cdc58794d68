/*
 * Holds sprites and colours filled in from a template, and looks up flags in the nation bundle on
 * demand. OnCreate publishes the instance and indexes the system icons by name, so Instance() and
 * GetSystemIcon depend on it having run. The flag lookups are static and need no instance.
 */
#include "core/assets/StaticResourceManager.h"

#include "core/assets/BundleManager.h"

REGISTER_COMPONENT(StaticResourceManager);

namespace
{
constexpr int kFirstMonthBuffId = 1001;
}

void StaticResourceManager::Describe(Members<StaticResourceManager>& m)
{
    m.Field(NAMED(ClassIcons));
    m.Field(NAMED(AttributeBGs));
    m.Field(NAMED(AttributeSprites));
    m.Optional(NAMED(AttributeParticles));
    m.Field(NAMED(ItemGradeColors));
    m.Field(NAMED(ArenaTiers));
    m.Field(NAMED(ArenaTierColors));
    m.Field(NAMED(DifficultySprites));
    m.Field(NAMED(DifficultySpritesSelected));
    m.Field(NAMED(BossStageSprite));
    m.Field(NAMED(BossStageSpriteSelected));
    m.Field(NAMED(RaidRankSprites));
    m.Field(NAMED(ChapterPathSprites));
    m.Field(NAMED(ChapterClearBalloonSprite));
    m.Field(NAMED(GradeStarSprites));
    m.Field(NAMED(GradeStarSprites_Italic));
    m.Field(NAMED(GradeStarGachaSprites));
    m.Field(NAMED(GradeTextSprites_Large));
    m.Field(NAMED(GradeTextSprites_Small));
    m.Field(NAMED(GradeTextSprites_Frame));
    m.Field(NAMED(MonthBuybuffIcon));
    m.Field(NAMED(mItemBackSprites));
    m.Field(NAMED(mItemFrameSprites));
    m.Field(NAMED(mSoulFrameSprites));
    m.Field(NAMED(mSystemIcons));
}

void StaticResourceManager::OnCreate()
{
    sInstance = this;
    // Each icon is dereferenced for its name, so the list must hold no null entry. A repeated name
    // throws here, because otherwise one of the two icons could never be found.
    for (const SpritePointer& icon : mSystemIcons)
        if (!mSystemSpriteDic.emplace(icon->Name, icon).second)
            throw std::invalid_argument("Two system icons are named " + icon->Name);
}

StaticResourceManager::SpritePointer StaticResourceManager::GetGradeStarSprite(int grade, bool italic) const
{
    // The grade is the index itself, starting at 0, unlike the ranks and rune levels, which start
    // at 1.
    return (italic ? GradeStarSprites_Italic : GradeStarSprites).at(grade);
}

StaticResourceManager::SpritePointer StaticResourceManager::GetGradeTextSprite(int grade, bool small) const
{
    return (small ? GradeTextSprites_Small : GradeTextSprites_Large).at(grade);
}

StaticResourceManager::SpritePointer StaticResourceManager::GetMonthBuffIcon(int id) const
{
    // Id 1001 gives index 0 and 1003 gives index 2. An id below 1001 becomes a huge unsigned
    // index, so at() throws for it too.
    return MonthBuybuffIcon.at(id - kFirstMonthBuffId);
}

namespace
{
std::string NationName(SupportedCountry country)
{
    // An undefined country shares the flag of WOR, so both lookups below have a name to ask for.
    return EnumName(country == SupportedCountry::UNDEFINED ? SupportedCountry::WOR : country);
}
} // namespace

StaticResourceManager::SpritePointer StaticResourceManager::GetNationIcon(SupportedCountry country)
{
    return BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Nation, NationName(country));
}

StaticResourceManager::SpritePointer StaticResourceManager::GetNationPicture(SupportedCountry country)
{
    std::string name = NationName(country);
    std::shared_ptr<Texture> picture = BundleManager::LoadFromAssetBundle<Texture>(BundleNames::Nation, name);
    // A missing texture is answered with null here, before a sprite would be built around it.
    return picture ? Sprite::FromTexture(std::move(picture), std::move(name)) : nullptr;
}
