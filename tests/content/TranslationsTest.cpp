#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/text/StringTable.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Strings.h"
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <regex>
#include <set>

// Every language shows the whole game in its own words: a text left as in English must be listed as alike on
// purpose, and a translation fills in what its English text fills in.
namespace
{
// Each language's own name, from 1000000 on, is the same in every language.
constexpr int kLanguageNames = 1000000;
constexpr int kLanguageCount = 16;
constexpr size_t kShownFaults = 25;

std::string WithoutPlaceholders(const std::string& text)
{
    static const std::regex kPlaceholder(R"(\{[^}]*\}|\[#[^\]]*\])");
    static const std::regex kTimes(R"((^|[^A-Za-z])x(?![A-Za-z]))"); // "x3" counts.
    return std::regex_replace(std::regex_replace(RichText::Strip(text), kPlaceholder, ""), kTimes, "$1");
}

// Letters a player reads, not those of placeholders or tags.
bool HasLetters(const std::string& original)
{
    const std::string text = WithoutPlaceholders(original);
    for (int32_t at = 0; at < static_cast<int32_t>(text.size());)
    {
        UChar32 character = 0;
        U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), character);
        if (character > 0 && u_isalpha(character))
            return true;
    }
    return false;
}

std::multiset<std::string> Placeholders(const std::string& text)
{
    static const std::regex kPlaceholder(R"(\{[^}]*\}|\[#[^\]]*\])");
    std::multiset<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); match != std::sregex_iterator();
         ++match)
        found.insert(match->str());
    return found;
}

// The ids that `content/strings/<CODE>/alike.txt` lists, one a line, with `#` comments.
std::set<int> AlikeIds(SupportedLanguage language, std::vector<std::string>& faults)
{
    const auto path = BuildPaths::Source() / "content/strings" / EnumName(language) / "alike.txt";
    std::set<int> ids;
    int lineNumber = 0;
    for (const std::string& line : Strings::Split(Files::TryRead(path).value_or(""), '\n'))
    {
        ++lineNumber;
        const std::string entry = Strings::Trim(line.substr(0, line.find('#')));
        if (entry.empty())
            continue;
        if (const std::optional<int> id = Strings::TryParse<int>(entry))
            ids.insert(*id);
        else
            faults.push_back(fmt::format("alike.txt:{}: \"{}\" is not a string id", lineNumber, entry));
    }
    return ids;
}

std::string Quoted(const std::string& text)
{
    return '"' + Strings::Replace(text, "\n", "\\n") + '"';
}

class Translations : public testing::TestWithParam<SupportedLanguage>
{
protected:
    Translations() { PackedContent::Installed().OpenAll(); }

    // The downloaded tables, which also hold what the world's tables name.
    static std::shared_ptr<StringTable> Table(SupportedLanguage language)
    {
        return BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, EnumName(language));
    }

    static void Report(const std::string& what, const std::vector<std::string>& faults)
    {
        if (faults.empty())
            return;
        std::string list;
        for (const std::string& fault : std::span(faults).first(std::min(faults.size(), kShownFaults)))
            list += "\n  " + fault;
        ADD_FAILURE() << faults.size() << ' ' << what << list << (faults.size() > kShownFaults ? "\n  ..." : "");
    }
};

TEST_P(Translations, HaveEveryTextWithItsPlaceholders)
{
    const SupportedLanguage language = GetParam();
    std::vector<std::string> listFaults;
    std::set<int> alike = AlikeIds(language, listFaults);

    const std::shared_ptr<StringTable> english = Table(SupportedLanguage::EN), own = Table(language);
    ASSERT_TRUE(english && own);
    std::vector<std::string> missing, placeholders;
    for (const auto& [id, englishText] : english->StringList)
    {
        const bool listed = alike.erase(id) > 0;
        ASSERT_TRUE(own->StringList.ContainsKey(id)) << id;
        const std::string& text = own->StringList[id];
        const bool isLanguageName = id >= kLanguageNames && id < kLanguageNames + kLanguageCount;
        if (text == englishText && !listed && !isLanguageName && HasLetters(englishText))
            missing.push_back(fmt::format("{} {}", id, Quoted(englishText)));
        if (listed && text != englishText)
            listFaults.push_back(fmt::format("alike.txt lists {}, whose text is translated", id));
        if (Placeholders(text) != Placeholders(englishText))
            placeholders.push_back(fmt::format("{} {} for {}", id, Quoted(text), Quoted(englishText)));
    }
    for (const int id : alike)
        listFaults.push_back(fmt::format("alike.txt lists {}, which no English text has", id));

    Report("texts show in English and are not listed in alike.txt:", missing);
    Report("texts lack or add placeholders:", placeholders);
    Report("faults in alike.txt:", listFaults);
}

// The temple lesson asks for a tap on the growth menu's temples and then on the piece temple, by the names those
// buttons show, in English and in the language.
TEST_P(Translations, TheTempleLessonNamesTheButtonsItFrames)
{
    constexpr int kTapTemples = 90802, kTemplesButton = 1030024, kTapPieceTemple = 90803, kPieceTemple = 3220;
    for (const SupportedLanguage language : {SupportedLanguage::EN, GetParam()})
    {
        const std::shared_ptr<StringTable> table = Table(language);
        ASSERT_TRUE(table);
        const auto text = [&](int id) { return std::string(table->StringList[id]); };
        EXPECT_NE(text(kTapTemples).find(text(kTemplesButton)), std::string::npos) << EnumName(language);
        EXPECT_NE(text(kTapPieceTemple).find(text(kPieceTemple)), std::string::npos) << EnumName(language);
    }
}

std::vector<SupportedLanguage> Translated()
{
    std::vector<SupportedLanguage> languages = EnumValues<SupportedLanguage>();
    std::erase(languages, SupportedLanguage::EN);
    return languages;
}

INSTANTIATE_TEST_SUITE_P(, Translations, testing::ValuesIn(Translated()),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
} // namespace
