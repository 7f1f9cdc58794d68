/*
 * Loads string tables per language on first use, keeps them in a shared map and answers text
 * lookups from them. A lookup goes through GetStringInternal to GetTable, which loads a missing
 * table and falls back to English; the public methods then fill in placeholders and, in debug
 * mode, put the id in front. Changing the source of the tables empties the map, so later lookups
 * load again. Labels use the same lookups through functions registered during static
 * initialization.
 */
#include "core/text/StringTable.h"

#include "core/assets/BundleManager.h"
#include "core/log/Debug.h"
#include "core/text/LocalizationBase.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"

namespace
{
constexpr int kOwnClanFullText = 650072;
constexpr int kOtherClanFullText = 500017;

// The variable exists for its initializer, which hands the lookups to Label before main runs. Id 0
// counts as present because it stands for the empty text, though tables need not hold it.
[[maybe_unused]] const bool kServesLabels = [] {
    Label::SetStringSource(
        {.Contains = [](int id) { return id == 0 || StringTable::HasKey(id, SupportedLanguage::EN); },
         .Get = StringTable::GetString});
    return true;
}();
} // namespace

std::map<SupportedLanguage, std::shared_ptr<StringTable>> StringTable::sStringTableDic;

// Zero bytes separate the language, the source's path, and then each id and its text.
std::shared_ptr<StringTable> StringTable::Decode(const AssetFile& file)
{
    std::vector<std::string> fields = Strings::Split(file.Bytes, '\0');
    const std::optional<SupportedLanguage> language = ParseEnum<SupportedLanguage>(fields.front());
    // A valid file splits into an even number of fields: language, path, then pairs. Four fields
    // give one entry, with its id at 2 and its text at 3. The check also keeps fields[1] and
    // fields[index + 1] in range.
    if (!language || fields.size() % 2 != 0)
        file.Fail("not a string table");

    auto table = std::make_shared<StringTable>();
    table->LangCode = *language;
    table->mExcelPath = fields[1];
    for (size_t index = 2; index < fields.size(); index += 2)
    {
        const std::optional<int> id = Strings::TryParse<int>(fields[index]);
        if (!id || table->StringList.ContainsKey(*id))
            file.Fail("a string id is malformed or repeated");
        table->StringList.Add(*id, std::move(fields[index + 1]));
    }
    return table;
}

std::string StringTable::GetString(int id)
{
    return GetString(id, LocalizationBase::Language());
}

std::string StringTable::GetString(int id, SupportedLanguage language)
{
    return AddDebugInformation(id, GetStringInternal(id, language));
}

bool StringTable::HasKey(int id, SupportedLanguage language)
{
    const StringTable* table = GetTable(language);
    return table && table->StringList.ContainsKey(id);
}

std::string StringTable::GetFormatString(int id, std::initializer_list<Placeholder> placeholders)
{
    return GetFormatString(id, std::vector(placeholders));
}

// Placeholders are replaced one after another in the growing text, so a value that contains a
// later "[#Key]" has that replaced too. The text comes from GetStringInternal so that the debug id
// is added once, at the end.
std::string StringTable::GetFormatString(int id, const std::vector<Placeholder>& placeholders)
{
    std::string text = GetStringInternal(id, LocalizationBase::Language());
    for (const Placeholder& placeholder : placeholders)
        text = Strings::Replace(text, "[#" + placeholder.Key + "]", placeholder.Value.ToString());
    return AddDebugInformation(id, std::move(text));
}

std::string StringTable::GetFormatString(int id, const std::vector<FormatArgument>& arguments)
{
    const std::string format = GetStringInternal(id, LocalizationBase::Language());
    try
    {
        return AddDebugInformation(id, FormatList(format, arguments));
    }
    catch (const std::exception&)
    {
        // The arguments are turned into text only for the log. The caller gets an empty text, or
        // just the bracketed id in debug mode, and no standard exception from the formatting.
        std::vector<std::string> texts;
        for (const FormatArgument& argument : arguments)
            texts.push_back(argument.ToString());
        Debug::LogError(
            Format("string format Error, Id: {0}, text : {1}, params : {2}", id, format, Strings::Join(texts, "/")));
        return AddDebugInformation(id, "");
    }
}

void StringTable::SetUseAssetBundle(bool use)
{
    // The exchange stores the new choice and yields the old one, so setting the same value again
    // keeps the loaded tables.
    if (std::exchange(sLoadFromAssetbundle, use) != use)
        RefreshAllStringTable();
}

void StringTable::RefreshAllStringTable()
{
    // The map is emptied before the update, so that texts read from then on come from newly loaded
    // tables.
    sStringTableDic.clear();
    LocalizationBase::UpdateEnabledList();
}

void StringTable::ToggleDebugString()
{
    Debug_String = !Debug_String;
    LocalizationBase::UpdateEnabledList();
}

std::string StringTable::ProcessErrorMessage(std::string_view requestAddress, std::string_view errorName)
{
    static const std::map<std::string_view, int> kTexts{
        {"Withdraw time error", 700076}, {"Already clan attend", 700294}, {"Join date error", 700295},
        {"Invalid join grade", 700296},  {"Max join wait", 700297},       {"Already join request", 700298},
        {"Exist join clan", 700299},     {"Not found user", 700300},      {"Invalid join type", 700301}};

    // This one error has two texts: the request address tells whether a clan was accepting a
    // member or the user was trying to join one.
    if (errorName == "Max clan user")
        return GetString(Strings::Contains(requestAddress, "clan/join_accept") ? kOwnClanFullText : kOtherClanFullText);
    const auto found = kTexts.find(errorName);
    return found == kTexts.end() ? "" : GetString(found->second);
}

// The entry is made before loading, so a failed load leaves a null that is not tried again until
// the map is cleared. A null for another language leads to the English table; a null for English
// is returned as it is, which ends the recursion.
const StringTable* StringTable::GetTable(SupportedLanguage language)
{
    const auto [entry, isNew] = sStringTableDic.try_emplace(language);
    if (isNew)
        entry->second = LoadStringTable(language);
    return entry->second || language == SupportedLanguage::EN ? entry->second.get() : GetTable(SupportedLanguage::EN);
}

std::shared_ptr<StringTable> StringTable::LoadStringTable(SupportedLanguage language)
{
    if (!sLoadFromAssetbundle)
        return Assets::BuiltIn().Load<StringTable>("L10N/StringTable/" + EnumName(language));
    return BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, EnumName(language));
}

std::string StringTable::GetStringInternal(int id, SupportedLanguage language)
{
    // Id 0 is answered before any table is loaded. The "Table Faild" text appears only when
    // neither the requested language nor English has a table.
    if (id == 0)
        return {};
    const StringTable* table = GetTable(language);
    if (!table)
        return "Table Faild";
    const std::string* text = table->StringList.Find(id);
    return text ? *text : "Key not Found";
}

std::string StringTable::AddDebugInformation(int id, std::string text)
{
    return Debug_String ? Format("[{0}]{1}", id, text) : text;
}
