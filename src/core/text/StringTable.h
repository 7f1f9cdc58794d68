#pragma once

#include "core/containers/SerialDictionary.h"
#include "core/data/enums/SupportedLanguage.h"

#include <map>
#include <memory>

struct AssetFile;
struct Font;

using StringTableDic = SerialDictionary<int, std::string>;

// One language's texts by id, and the service through which every screen reads them.
class StringTable
{
public:
    // The value of a "[#Key]" in a text. Numbers are written plainly, and an absent value leaves nothing.
    struct Placeholder
    {
        std::string Key;
        FormatArgument Value;
    };

    static constexpr std::string_view kExtensions[] = {".strings"};
    static std::shared_ptr<StringTable> Decode(const AssetFile& file);

    // Id 0 is the empty text, and an id that the table lacks reads "Key not Found".
    static std::string GetString(int id);
    static std::string GetString(int id, SupportedLanguage language);
    static bool HasKey(int id, SupportedLanguage language);

    // Named placeholders: `GetFormatString(id, {{"Count", 3}, {"Name", name}})`.
    static std::string GetFormatString(int id, std::initializer_list<Placeholder> placeholders);
    static std::string GetFormatString(int id, const std::vector<Placeholder>& placeholders);

    // Positional items: `GetFormatString(id, made, limit)`. A text that does not fit its arguments comes out empty.
    static std::string GetFormatString(int id, const std::vector<FormatArgument>& arguments);
    template <std::convertible_to<FormatArgument>... Arguments>
    static std::string GetFormatString(int id, const Arguments&... arguments)
    {
        return GetFormatString(id, std::vector<FormatArgument>{FormatArgument(arguments)...});
    }

    // Whether tables come from the downloaded bundle rather than the built-in resources.
    static bool UseAssetBundle() { return sLoadFromAssetbundle; }
    static void SetUseAssetBundle(bool use);
    static void RefreshAllStringTable();

    // Puts each text's id before it.
    static inline bool Debug_String = false;
    static void ToggleDebugString();

    // The message for a server's error name; empty when there is no specific one.
    static std::string ProcessErrorMessage(std::string_view requestAddress, std::string_view errorName);

    // Nothing needs doing: the glyph atlas has its full size from the start.
    static void WarmUpFontTexture(const Font&) {}

    const std::string& ExcelPath() const { return mExcelPath; }

    SupportedLanguage LangCode = SupportedLanguage::EN;
    StringTableDic StringList;

private:
    static const StringTable* GetTable(SupportedLanguage language);
    static std::shared_ptr<StringTable> LoadStringTable(SupportedLanguage language);
    static std::string GetStringInternal(int id, SupportedLanguage language);
    static std::string AddDebugInformation(int id, std::string text);

    static inline bool sLoadFromAssetbundle = false;
    // A failed load stays as an empty entry.
    static std::map<SupportedLanguage, std::shared_ptr<StringTable>> sStringTableDic;

    std::string mExcelPath;
};
