/*
 * Compares each translated string table with the English one and checks that texts use the names
 * kept in hand-written lists. AlikeIds and Terms read those lists and append malformed entries to
 * a fault vector that the caller passes in. The tests collect their findings in such vectors, and
 * Report turns each non-empty one into a single failure, so one run shows many faults. The
 * parameterised tests run for each language but English; the English terms and the right-to-left
 * digits have plain tests under alias suites.
 */
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "devserver/Notices.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Strings.h"
#include "engine/text/NumberSigns.h"
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <regex>
#include <set>

// Every language shows the whole game in its own words: a text left as in English must be listed as alike on
// purpose, and a translation fills in what its English text fills in.
namespace
{
// Each language's own name, from 1000000 on, is the same in every language.
constexpr int kLanguageNames = 1000000;
// Ids 1000000 to 1000015 may read as in English without a line in alike.txt; 1000016 would need
// one if it had letters.
constexpr int kLanguageCount = 16;
constexpr size_t kShownFaults = 25;

// Tags go first, then placeholders, then a times sign that stands alone. "{0} x3" becomes " 3",
// because the x follows a space and no letter comes after it, while the x in "box" or "xp" touches
// a letter and stays.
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
        // U8_NEXT moves `at` past a whole code point and gives a negative value for ill-formed
        // bytes, which the check for a positive value keeps away from u_isalpha.
        U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), character);
        if (character > 0 && u_isalpha(character))
            return true;
    }
    return false;
}

// A multiset ignores order but keeps repeats: "{0} of {1}" matches a translation that puts "{1}"
// first, while "{0} {0}" differs from a single "{0}".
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
    // A language without this file gets an empty list and no fault: nothing is then excused as
    // alike.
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

// One line of `content/strings/<CODE>/terms.txt`: "soul: 소울; not 영혼; except 2000081", where a string id or a
// picture's file name may follow "except".
struct Term
{
    std::string Line;
    std::string Name;
    std::vector<std::string> Not;
    // String ids and file names share this set as text, so a string's id is turned into digits
    // before it is looked up.
    std::set<std::string> Except;
};

// The example line above gives Name "소울", Not {"영혼"} and Except {"2000081"}; the word before the
// colon survives only in Line. A missing file gives no terms, which ExpectTermsKept reports as a
// failure.
std::vector<Term> Terms(SupportedLanguage language, std::vector<std::string>& faults)
{
    const auto folder = BuildPaths::Source() / "content/strings";
    const auto path =
        language == SupportedLanguage::EN ? folder / "terms.txt" : folder / EnumName(language) / "terms.txt";
    std::vector<Term> terms;
    for (const std::string& line : Strings::Split(Files::TryRead(path).value_or(""), '\n'))
    {
        // A '#' makes a comment here just at the very start of a line, while in alike.txt it may
        // also follow an entry.
        if (Strings::Trim(line).empty() || line.starts_with('#'))
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
        {
            faults.push_back(fmt::format("terms.txt: \"{}\" names no term", line));
            continue;
        }
        Term term{.Line = line};
        const std::vector<std::string> parts = Strings::Split(line.substr(colon + 1), ';');
        term.Name = Strings::Trim(parts[0]);
        for (const std::string& part : std::span(parts).subspan(1))
        {
            const std::string field = Strings::Trim(part);
            const bool isNot = field.starts_with("not "), isExcept = field.starts_with("except ");
            if (!isNot && !isExcept)
                faults.push_back(fmt::format("terms.txt: \"{}\" is neither \"not\" nor \"except\"", field));
            // Cuts the keyword off at the first space and splits the rest at commas, so one field
            // may list several words. A field with neither keyword adds nothing here, as its fault
            // is already recorded.
            for (const std::string& word : Strings::Split(field.substr(field.find(' ') + 1), ','))
                if (isNot)
                    term.Not.push_back(Strings::Trim(word));
                else if (const std::string name = Strings::Trim(word);
                         isExcept && (Strings::TryParse<int>(name) || name.ends_with(".svg")))
                    term.Except.insert(name);
                else if (isExcept)
                    faults.push_back(fmt::format("terms.txt: \"{}\" is neither a string id nor a picture", word));
        }
        terms.push_back(std::move(term));
    }
    return terms;
}

// The texts of the language's own pictures ("summon_banner_KR.svg"), by file name, and of the notices that the
// development server shows in it.
std::vector<std::pair<std::string, std::string>> PictureAndNoticeTexts(SupportedLanguage language)
{
    // Captures what stands between the opening tag and the next '<', so of a text with nested
    // elements just the part before the first of them is read.
    static const std::regex kText(R"(<text[^>]*>([^<]*)<)");
    const std::string suffix = fmt::format("_{}.svg", EnumName(language));
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildPaths::Source() / "content/art"))
    {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(suffix))
            continue;
        const std::string svg = Files::Read(entry.path());
        for (auto match = std::sregex_iterator(svg.begin(), svg.end(), kText); match != std::sregex_iterator(); ++match)
            texts.emplace_back(name, (*match)[1].str());
    }
    // The fields are URL-encoded, so words are searched for after decoding. The label "notice" is
    // neither a number nor an .svg name, so no "except" can cover a notice.
    for (const auto& notice : DevServer::Notices::For(EnumName(language)))
        for (const char* field : {"title", "contents"})
            texts.emplace_back("notice", Strings::UrlDecode(notice.as_object().at(field).as_string()));
    return texts;
}

// For comparing, not for showing: folding can change letters as well as their case, as when "ß"
// becomes "ss".
std::string Folded(const std::string& text)
{
    std::string folded;
    return icu::UnicodeString::fromUTF8(text).foldCase().toUTF8String(folded);
}

std::string Quoted(const std::string& text)
{
    return '"' + Strings::Replace(text, "\n", "\\n") + '"';
}

// The alias suites use this fixture with TEST_F, where GetParam has no value, so the shared
// helpers take the language as an argument.
class Translations : public testing::TestWithParam<SupportedLanguage>
{
protected:
    Translations() { PackedContent::Installed().OpenAll(); }

    // The downloaded tables, which also hold what the world's tables name.
    static std::shared_ptr<StringTable> Table(SupportedLanguage language)
    {
        return BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, EnumName(language));
    }

    // The failure is non-fatal, so a later Report in the same test still runs. With 30 faults it
    // prints the number 30, the first 25 and a closing "...".
    static void Report(const std::string& what, const std::vector<std::string>& faults)
    {
        if (faults.empty())
            return;
        std::string list;
        for (const std::string& fault : std::span(faults).first(std::min(faults.size(), kShownFaults)))
            list += "\n  " + fault;
        ADD_FAILURE() << faults.size() << ' ' << what << list << (faults.size() > kShownFaults ? "\n  ..." : "");
    }

    // Each thing has one name in the language, in its texts, pictures and notices alike: the names that terms.txt keeps
    // out are nowhere, and the names it keeps are used.
    static void ExpectTermsKept(SupportedLanguage language)
    {
        std::vector<std::string> faults;
        const std::vector<Term> terms = Terms(language, faults);
        EXPECT_FALSE(terms.empty()) << "no terms.txt for " << EnumName(language);
        const std::shared_ptr<StringTable> table = Table(language);
        ASSERT_TRUE(table);
        const auto pictures = PictureAndNoticeTexts(language);
        for (const Term& term : terms)
        {
            // Set by the string table alone: a name found just in a picture or a notice still
            // counts as unused.
            bool used = false;
            for (const auto& [id, text] : table->StringList)
            {
                used = used || text.find(term.Name) != std::string::npos;
                // This is a plain substring search in which case matters, so a kept-out word
                // inside a longer one is reported too, unless an "except" entry covers that text.
                for (const std::string& other : term.Not)
                    if (!term.Except.contains(std::to_string(id)) && text.find(other) != std::string::npos)
                        faults.push_back(
                            fmt::format("{} {} says \"{}\" for \"{}\"", id, Quoted(text), other, term.Name));
            }
            for (const auto& [file, text] : pictures)
                for (const std::string& other : term.Not)
                    if (!term.Except.contains(file) && text.find(other) != std::string::npos)
                        faults.push_back(
                            fmt::format("{} {} says \"{}\" for \"{}\"", file, Quoted(text), other, term.Name));
            if (!used)
                faults.push_back(fmt::format("no text says \"{}\" ({})", term.Name, term.Line));
        }
        Report("texts name a thing otherwise than terms.txt:", faults);
    }
};

// `alike` starts with the listed ids and loses each one as its English text comes by, so what
// remains after the loop are ids without an English text.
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
        // An equal text counts as untranslated unless it is listed, is a language's own name, or
        // has no letters left to translate, as with "{0} x3".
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
    // Each lesson must contain its button's text letter for letter, so renaming a button in one
    // language means changing that lesson too.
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

TEST_P(Translations, CallEachThingByTheNameOfItsTermList)
{
    ExpectTermsKept(GetParam());
}

// English keeps a list of its own.
using EnglishTerms = Translations;
// The alias gives this test a suite name of its own, apart from the parameterised ones.
TEST_F(EnglishTerms, CallEachThingByTheNameOfItsTermList)
{
    ExpectTermsKept(SupportedLanguage::EN);
}

// The lessons name the battle's automatic button by what it shows.
TEST_P(Translations, TheLessonsNameTheAutoButtonAsItReads)
{
    constexpr int kAutoButton = 1120000;
    for (const SupportedLanguage language : {SupportedLanguage::EN, GetParam()})
    {
        const std::shared_ptr<StringTable> table = Table(language);
        ASSERT_TRUE(table);
        // Both sides are folded, so a lesson that writes "Auto" matches a button that reads
        // "AUTO".
        const std::string button = Folded(table->StringList[kAutoButton]);
        for (const int lesson : {90214, 90059})
            EXPECT_NE(Folded(table->StringList[lesson]).find(button), std::string::npos)
                << EnumName(language) << ' ' << lesson << " \"" << table->StringList[lesson] << "\" for \""
                << table->StringList[kAutoButton] << '"';
    }
}

// The battle's speed reads as the summons write their counts, "x10": in Latin writing, with the digits that it leads
// into, where the language writes its own digits everywhere else.
using RightToLeft = Translations;
TEST_F(RightToLeft, TheBattleSpeedKeepsTheDigitsOfItsLatinSign)
{
    constexpr int kNormalSpeed = 1120028, kFastSpeed = 1120029, kOneSummon = 3079;
    // U+0660 is the Arabic-Indic zero. With it set, unchanged output from Write shows that the
    // digits of these texts are left in Latin writing.
    NumberSigns::SetInterface({.Zero = u'\u0660'});
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        if (!LocalizationBase::IsRightToLeft(language))
            continue;
        const std::shared_ptr<StringTable> table = Table(language);
        ASSERT_TRUE(table);
        for (const int id : {kNormalSpeed, kFastSpeed, kOneSummon})
        {
            const std::string text(table->StringList[id]);
            EXPECT_EQ(NumberSigns::Write(text), text) << EnumName(language) << ' ' << id;
        }
    }
    // The signs are set through a static call, so the default goes back for whatever runs next.
    NumberSigns::SetInterface({});
}

// English is left out because, compared with itself, each unlisted text with letters would count
// as untranslated.
std::vector<SupportedLanguage> Translated()
{
    std::vector<SupportedLanguage> languages = EnumValues<SupportedLanguage>();
    std::erase(languages, SupportedLanguage::EN);
    return languages;
}

INSTANTIATE_TEST_SUITE_P(, Translations, testing::ValuesIn(Translated()),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
} // namespace
