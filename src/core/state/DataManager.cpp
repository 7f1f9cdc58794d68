/*
 * Gives static access to the game tables and the player's state, while the component itself
 * advances that state each frame. LoadAssetTable fills the shared GameTables::Current(), which the
 * property and skill lookups search, so it has to run before them. The player's state is held
 * apart from the tables and stays null until one is installed.
 */
#include "core/state/DataManager.h"

#include "core/data/StatRules.h"
#include "core/data/TableAsset.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationUtility.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(DataManager);

void SoulPieceUpgradeCost::Describe(Members<SoulPieceUpgradeCost>& m)
{
    m.Json("grade", &SoulPieceUpgradeCost::Grade);
    m.Json("changeType", &SoulPieceUpgradeCost::ChangeType);
    m.Json("needCount", &SoulPieceUpgradeCost::NeedCount);
    m.Json("costType", &SoulPieceUpgradeCost::CostType);
    m.Json("cost", &SoulPieceUpgradeCost::Cost);
}

SupportedCountry DataManager::AccountNation = SupportedCountry::UNDEFINED;
SupportedCountry DataManager::ChatNation = SupportedCountry::WOR;

bool DataManager::HasFreeSoulTicket()
{
    // Dereferences the player's state without a check, so a state must be installed first.
    return sUserData->FreeCardPickCount > 0;
}

bool DataManager::HasFreeRuneTicket()
{
    return sUserData->FreeRunePickCount > 0;
}

void DataManager::OnUpdate()
{
    // There is no state before the first load, so frames until then do nothing.
    if (sUserData)
        sUserData->Update(Time::UnscaledDelta());
}

SupportedCountry DataManager::SystemNation()
{
    return LocalizationUtility::GetSystemDefaultCountry();
}

SupportedLanguage DataManager::Language()
{
    return LocalizationUtility::GetSystemDefaultLanguage();
}

void DataManager::SetDataMode(std::string_view gameDataSuffix)
{
    // The match is exact, and another suffix resets the mode to NONE rather than keeping the
    // earlier one.
    if (gameDataSuffix == "global")
        ProtoDataMode = PROTO_DATA_MODE::WORLD;
    else if (gameDataSuffix == "original")
        ProtoDataMode = PROTO_DATA_MODE::ORIGINAL;
    else
        ProtoDataMode = PROTO_DATA_MODE::NONE;
}

void DataManager::LoadAssetTable()
{
    const std::shared_ptr<Package> bundle = Assets::Named(TableAsset::kBundle);
    // Thrown before Load is reached, so tables from an earlier load stay in place.
    if (!bundle)
        throw AssetError(fmt::format("the bundle \"{}\" is not open", TableAsset::kBundle));
    GameTables::Current().Load(*bundle);
}

OrderedMap<std::string, std::string> DataManager::LoadDataAssets(PROTO_DATA_MODE mode)
{
    OrderedMap<std::string, std::string> texts;
    // NONE reads the original bundle too. A bundle that is not open gives an empty map, not an
    // error. Keys lose their extension, so "a/b.json" is stored as "a/b".
    if (const auto bundle = Assets::Named(mode == PROTO_DATA_MODE::WORLD ? "gamedatas_global" : "gamedatas_original"))
        for (const std::string& path : bundle->Paths())
            texts[std::filesystem::path(path).replace_extension().string()] = bundle->Read(path).value();
    return texts;
}

Shared<ProtoData::PropertyT4Proto> DataManager::GetPropertyT4Proto(Enumerations::ItemPropertyType type)
{
    return StatRules::TierFourRow(GameTables::Current(), type);
}

Shared<ProtoData::PropertyT4Proto> DataManager::GetPropertyT4Proto(std::string_view typeName)
{
    const auto type = ParseEnum<Enumerations::ItemPropertyType>(typeName);
    // An unknown name gives null, just as a missing row does.
    return type ? GetPropertyT4Proto(*type) : nullptr;
}

int DataManager::GetSpecialSkillIdx(int skillBaseId)
{
    for (const auto& skill : Skills().Values())
        if (skill->SkillBaseId == skillBaseId)
            return skill->ID;
    return 0;
}
