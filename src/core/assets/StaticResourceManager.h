#pragma once

#include "core/containers/EnumList.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/text/SupportedCountry.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

// The sprites and colours that many screens share, as the template "StaticResources" sets them.
// A grade, level or rank that has no sprite throws.
class StaticResourceManager : public Component
{
public:
    using SpritePointer = std::shared_ptr<Sprite>;
    using Sprites = std::vector<SpritePointer>;
    using ItemGradeType = Enumerations::ItemGradeType;

    static Ref<StaticResourceManager> Instance() { return sInstance; }
    static void Describe(Members<StaticResourceManager>& m);

    EnumList<Enumerations::CharacterType, SpritePointer> ClassIcons;
    EnumList<Enumerations::ElementalType, SpritePointer> AttributeBGs;
    EnumList<Enumerations::ElementalType, SpritePointer> AttributeSprites;
    // Templates to instantiate; an element may have none.
    EnumList<Enumerations::ElementalType, Ref<Object>> AttributeParticles;
    EnumList<ItemGradeType, Color> ItemGradeColors;
    EnumList<Enumerations::ArenaTierGradeType, SpritePointer> ArenaTiers;
    EnumList<Enumerations::ArenaTierGradeType, Color> ArenaTierColors;
    EnumList<Enumerations::StageDifficulty, SpritePointer> DifficultySprites;
    EnumList<Enumerations::StageDifficulty, SpritePointer> DifficultySpritesSelected;
    SpritePointer BossStageSprite;
    SpritePointer BossStageSpriteSelected;
    Sprites RaidRankSprites;
    Sprites ChapterPathSprites;
    Sprites ChapterClearBalloonSprite;
    Sprites GradeStarSprites;
    Sprites GradeStarSprites_Italic;
    Sprites GradeStarGachaSprites;
    Sprites GradeTextSprites_Large;
    Sprites GradeTextSprites_Small;
    Sprites GradeTextSprites_Frame;
    Sprites MonthBuybuffIcon;

    SpritePointer GetItemFrame(ItemGradeType grade) const { return mItemFrameSprites.at(static_cast<int>(grade)); }
    SpritePointer GetItemFrame(int runeLevel) const { return mItemFrameSprites.at(runeLevel - 1); }
    SpritePointer GetItemBackground(ItemGradeType grade) const { return mItemBackSprites.at(static_cast<int>(grade)); }
    SpritePointer GetItemBackground(int runeLevel) const { return mItemBackSprites.at(runeLevel - 1); }
    SpritePointer GetSoulFrame(int grade) const { return mSoulFrameSprites.at(grade); }
    SpritePointer GetRaidRank(int rank) const { return RaidRankSprites.at(rank - 1); }
    SpritePointer GetPathSprite(bool enabled) const { return ChapterPathSprites.at(enabled ? 0 : 1); }
    SpritePointer GetChapterBalllon(bool reward) const { return ChapterClearBalloonSprite.at(reward ? 0 : 1); }
    SpritePointer GetGradeStarSprite(int grade, bool italic = false) const;
    SpritePointer GetGradeTextSprite(int grade, bool small = false) const;
    SpritePointer GetGradeTextSpriteFrame(int grade, bool small = false) const
    {
        return GradeTextSprites_Frame.at(grade);
    }
    SpritePointer GetGradeGachaSprite(int grade) const { return GradeStarGachaSprites.at(grade); }
    SpritePointer GetMonthBuffIcon(int id) const;

    // These answer null when there is no such sprite.
    SpritePointer GetSystemIcon(const std::string& iconName) const { return ValueOr(mSystemSpriteDic, iconName); }
    // From the atlas of all the flags, which lists of players draw in one batch.
    static SpritePointer GetNationIcon(SupportedCountry country);
    // The same flag as a picture of its own, for one shown alone: the atlas of them all takes far longer to decode.
    static SpritePointer GetNationPicture(SupportedCountry country);

private:
    void OnCreate() override;

    static inline Ref<StaticResourceManager> sInstance;

    Sprites mItemBackSprites;
    Sprites mItemFrameSprites;
    Sprites mSoulFrameSprites;
    Sprites mSystemIcons;
    OrderedMap<std::string, SpritePointer> mSystemSpriteDic;
};
