#pragma once

#include <string>
#include <string_view>

// The names of the asset bundles, and the illustration style that picks one of two families of them. The language
// picks the bundle of pictures with text.
class BundleNames
{
public:
    static inline bool IsToonIllust = true;

    static constexpr const char* Proto = "gamedatas";
    static constexpr const char* Opening = "opening";
    static constexpr const char* Weapon = "battle_weapons";
    static constexpr const char* Battle_Effects = "battle_effects";
    static constexpr const char* Battle_Effect_Icons = "battle_effect_icons";
    static constexpr const char* Monster = "monster";
    static constexpr const char* Stage_Bgm = "battle_bgms";
    static constexpr const char* Stage_Formation = "battle_formation";
    static constexpr const char* Costume = "battle_costume";
    static constexpr const char* Icon_Skill = "skillicons";
    static constexpr const char* Store = "store";
    static constexpr const char* Clan = "clan";
    static constexpr const char* Raid = "raid";
    static constexpr const char* Consumable = "consumable";
    static constexpr const char* Interface_BG = "interface_bg";
    static constexpr const char* DataTable = "datatables";
    static constexpr const char* StringTables = "stringtables";
    static constexpr const char* Localize = "localize";
    static constexpr const char* Nation = "nation";
    static constexpr const char* Story = "story";
    static constexpr const char* EVENT = "event";
    static constexpr const char* TemplateUI = "prefabs/ui";
    static constexpr const char* TemplateEvent = "prefabs/event";
    static constexpr const char* Sprites = "prefabs/sprites";
    static constexpr const char* SpriteNumbers = "prefabs/sprite/numbers";
    static constexpr const char* SpritePinkNumbers = "prefabs/sprite/pinknumbers";
    static constexpr const char* SpriteBlueNumbers = "prefabs/sprite/bluenumbers";
    static constexpr const char* FontAsset = "prefabs/font";
    static constexpr const char* ContentsBattleScene = "prefabs/battlescene";
    static constexpr const char* ContentsArena = "prefabs/arena";
    static constexpr const char* ContentsClan = "prefabs/clan";
    static constexpr const char* ContentsColosseum = "prefabs/colosseum";
    static constexpr const char* ContentsCommon = "prefabs/common";
    static constexpr const char* ContentsDailyContents = "prefabs/dailycontents";
    static constexpr const char* ContentsLobby = "prefabs/lobby";
    static constexpr const char* ContentsStage = "prefabs/stage";
    static constexpr const char* ContentsStore = "prefabs/store";

    static std::string Face_Box() { return InCurrentStyle("face_box"); }
    static std::string Face_Round() { return InCurrentStyle("face_round"); }
    static std::string Illust() { return InCurrentStyle("illust"); }
    static std::string Illust_Stand() { return InCurrentStyle("illust_stand"); }
    static std::string Illust_Crop() { return InCurrentStyle("illust_crop"); }
    static std::string Illust_Access() { return InCurrentStyle("illust_access"); }
    static std::string Illust_Cut() { return InCurrentStyle("illust_cut"); }
    // The current language's pictures that hold text. English has no such bundle: its pictures are in the others.
    static std::string LanguagePictures();

    // Maps "face_box" to the current style's bundle; any other name stays.
    static std::string GetBundleName(std::string_view bundleName);
    // False for the illustration bundles of the other style and the picture bundles of the other languages, which this
    // client does not download.
    static bool IsValidBundleName(std::string_view name);

private:
    static std::string InCurrentStyle(std::string_view toonName);
};
