/*
 * Looks up texts by number and language, fills in their placeholders and follows a change of
 * language through to labels, drop-downs, fonts and number signs. The strings come either from a
 * small package built in memory or from the installed content. A test first opens its content,
 * then picks a language or switches the table source, and then reads back what is shown. The
 * language, the loaded tables and the log belong to the whole process, so what one step sets is
 * still there for the next.
 */
#include "core/log/Debug.h"
#include "core/text/LocalizationUtility.h"
#include "core/text/LocalizedDropDown.h"
#include "core/text/LocalizedText.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Template.h"
#include "engine/text/NumberSigns.h"
#include "engine/text/ShapedText.h"

#include <gmock/gmock.h>

using enum SupportedLanguage;

namespace
{
// Lets a table be written legibly: each bar becomes the zero byte that parts the fields, so
// "EN||1|Yes" holds EN, an empty field, 1 and Yes. Zero bytes typed straight into the literal
// would cut it short when it turns into a string_view.
std::string StringsFile(std::string_view fields)
{
    // The separator is built by count because the literal "\0" would convert to an empty string.
    return Strings::Replace(fields, "|", std::string(1, '\0'));
}

// English gets ids 1 to 3, French only id 1, and no other language has a table; the fallback
// checks depend on these gaps. The refresh has to follow the change of package, since tables
// loaded earlier stay cached until then.
void UseSmallTables()
{
    Assets::SetBuiltIn(Package::InMemory(
        "builtin", {{"L10N/StringTable/EN.strings", StringsFile("EN||1|Yes|2|[#A] [#A] [#a]|3|{0} of {1:N0}")},
                    {"L10N/StringTable/FR.strings", StringsFile("FR||1|Oui")}}));
    StringTable::RefreshAllStringTable();
    LocalizationBase::SetLanguage(EN);
}
} // namespace

TEST(StringTable, AMissingTableFallsBackToEnglishButAMissingIdDoesNot)
{
    UseSmallTables();
    // German has no table at all, so English answers. French has one without id 2, so the lookup
    // ends there with a message, although English does know that id.
    EXPECT_EQ(StringTable::GetString(1, DE), "Yes");
    EXPECT_EQ(StringTable::GetString(1, FR), "Oui");
    EXPECT_EQ(StringTable::GetString(2, FR), "Key not Found");

    // The source is now a bundle that nobody has opened, so neither French nor its English
    // fallback can load. Id 0 still gives empty text and no error message.
    StringTable::SetUseAssetBundle(true);
    EXPECT_EQ(StringTable::GetString(1, FR), "Table Faild");
    EXPECT_EQ(StringTable::GetString(0), "");
    Assets::Open(Package::InMemory("stringtables", {{"EN.strings", StringsFile("EN||1|Aye")}}));
    // Opening the package and choosing the same source again is not enough to retry the load. Only
    // the refresh below clears the remembered failure, after which French falls back to the
    // bundle's English table.
    StringTable::SetUseAssetBundle(true);
    EXPECT_FALSE(StringTable::HasKey(1, EN)) << "a failed load stays cached";
    StringTable::RefreshAllStringTable();
    EXPECT_EQ(StringTable::GetString(1, FR), "Aye");
}

TEST(StringTable, FillsPlaceholdersInOrderAndDecoratesLast)
{
    UseSmallTables();
    // Each occurrence of a name is replaced, and case matters: [#a] stays.
    EXPECT_EQ(StringTable::GetFormatString(2, {{"A", 3}}), "3 3 [#a]");
    // The pairs are applied one after another to the growing text. With A first, its value [#B] is
    // there for the next pair to replace; with B first, nothing matches yet and [#B] remains in
    // the result.
    EXPECT_EQ(StringTable::GetFormatString(2, {{"A", "[#B]"}, {"B", "x"}}), "x x [#a]");
    EXPECT_EQ(StringTable::GetFormatString(2, {{"B", "x"}, {"A", "[#B]"}}), "[#B] [#B] [#a]");
    EXPECT_EQ(StringTable::GetFormatString(3, "One", 1200), "One of 1,200");

    Debug::SetDebugMode(true);
    StringTable::ToggleDebugString();
    // Text 3 needs two values and gets one. The failure is logged with the id, the text and the
    // parameters instead of being thrown, and the caller gets just the id in brackets.
    EXPECT_EQ(StringTable::GetFormatString(3, 1), "[3]");
    EXPECT_THAT(Log::Recent().back().Text,
                testing::HasSubstr("string format Error, Id: 3, text : {0} of {1:N0}, params : 1"));
}

TEST(StringTable, TheContentServesEveryLanguageAndLookupTable)
{
    PackedContent::Installed().OpenAll();
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        // These ids hold a language's own name for itself, so Thai reads the same whichever table
        // is asked.
        EXPECT_EQ(StringTable::GetString(1000000 + static_cast<int>(TH), language), "ไทย");
        EXPECT_TRUE(FontManager::GetFontInformation(language).value().Materials[TextStyle::FILL]);
    }
    // No call to value() here: the lookup itself has to throw for a number outside the
    // enumeration.
    EXPECT_THROW(FontManager::GetFontInformation(static_cast<SupportedLanguage>(16)), std::out_of_range);

    StringTable::SetUseAssetBundle(true);
    // The tables may differ in type, so a fold over a generic lambda visits them. It relies only
    // on the entries being pairs whose second member is a string id.
    const auto expectTexts = [](const auto&... tables) {
        const auto expectText = [](const auto& entry) {
            EXPECT_TRUE(StringTable::HasKey(entry.second, EN)) << entry.second;
        };
        (std::ranges::for_each(tables, expectText), ...);
    };
    using namespace StringConstants;
    expectTexts(ITEM_PROPERTY_NAMES, SOUL_STATUS_NAMES, POPUP_MAIL_PREDEFINED_MESSAGES, COUNTRY_NAMES,
                DEFEAT_TIP_NAMES);
    // Adding or dropping a property name has to change this number as well.
    EXPECT_EQ(ITEM_PROPERTY_NAMES.size(), 90u);

    // The same server message leads to different texts depending on the request that caused it,
    // and a message without a mapping gives an empty string.
    EXPECT_EQ(StringTable::ProcessErrorMessage("/clan/join_accept", "Max clan user"), StringTable::GetString(650072));
    EXPECT_EQ(StringTable::ProcessErrorMessage("/clan/join", "Max clan user"), StringTable::GetString(500017));
    EXPECT_EQ(StringTable::ProcessErrorMessage("/clan/join", "Level Error"), "");
}

TEST(Localization, ChangingTheLanguageRedrawsOpenLabels)
{
    PackedContent::Installed().OpenAll();
    LocalizationBase::SetLanguage(EN);
    const Ref<Object> root = Template::FromText("t", R"(<Object>
        <Label name="Plain" text="223"/>
        <Label name="Driven" Label.fontSize="30" component="LocalizedText" StringTableId="223" TextStyle="FILL"/>
        <Label name="Hidden" component="LocalizedText" StringTableId="223"/>
        <Label name="FontOnly" literal="Ada" component="LocalizedText"/>
    </Object>)")
                                 ->Instantiate();
    const auto label = [&](std::string_view name) { return root->Find(name)->Get<Label>(); };
    // The template states only a font size of 30; the range from 15 to 25 is worked out when the
    // label is set up.
    EXPECT_EQ(label("Driven")->MinFontSize(), 15);
    EXPECT_EQ(label("Driven")->MaxFontSize(), 25);
    EXPECT_GT(label("Driven")->GetLettering().OutlineWidth, 0);
    const float englishWidth = label("Plain")->GetRect().Width();

    // An inactive label misses both changes of language. It keeps "Cancel" until it is activated
    // again, and then goes straight to the current language.
    root->Find("Hidden")->SetActive(false);
    LocalizationBase::SetLanguage(TH);
    LocalizationBase::SetLanguage(KR);
    // Plain has no LocalizedText component, so its new width shows that a label redraws its own
    // text too.
    EXPECT_NE(label("Plain")->GetRect().Width(), englishWidth);
    EXPECT_EQ(label("Driven")->Text(), "취소");
    EXPECT_EQ(label("Driven")->LineSpacing(), 5);
    // Without a StringTableId the component leaves the label's words alone.
    EXPECT_EQ(label("FontOnly")->Text(), "Ada");
    EXPECT_FALSE(label("FontOnly")->IsAutoSized());
    EXPECT_EQ(label("Hidden")->Text(), "Cancel");
    root->Find("Hidden")->SetActive(true);
    EXPECT_EQ(label("Hidden")->Text(), "취소");

    // Arabic and Persian turn the interface round; every other language reads from the left.
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        LocalizationBase::SetLanguage(language);
        EXPECT_EQ(ShapedText::InterfaceIsRightToLeft(), language == AR || language == PA) << EnumName(language);
    }
}

// Amounts are written with English separators and shown with those of the interface's language; Turkish sets the
// percent sign before its number.
TEST(Localization, EachLanguageShowsNumbersWithItsOwnSeparators)
{
    // The escapes make invisible or easily confused signs explicit: French groups with U+202F,
    // Russian with U+00A0, and Arabic has its own digits, separators and percent sign. "Lv.60"
    // must come through unchanged everywhere, as its dot is not a decimal point.
    const struct
    {
        SupportedLanguage Language;
        const char* Shown;
    } cases[] = {
        {EN, "50,035,200 2.5% Lv.60"},
        {KR, "50,035,200 2.5% Lv.60"},
        {TH, "50,035,200 2.5% Lv.60"},
        {FR, "50\u202F035\u202F200 2,5% Lv.60"},
        {RU, "50\u00A0035\u00A0200 2,5% Lv.60"},
        {ES, "50.035.200 2,5% Lv.60"},
        {PT, "50.035.200 2,5% Lv.60"},
        {DE, "50.035.200 2,5% Lv.60"},
        {ID, "50.035.200 2,5% Lv.60"},
        {TU, "50.035.200 %2,5 Lv.60"},
        {VT, "50.035.200 2,5% Lv.60"},
        {AR, "\u0665\u0660\u066C\u0660\u0663\u0665\u066C\u0662\u0660\u0660 \u0662\u066B\u0665\u066A Lv.60"},
    };
    for (const auto& test : cases)
    {
        LocalizationBase::SetLanguage(test.Language);
        EXPECT_EQ(NumberSigns::Write("50,035,200 2.5% Lv.60"), test.Shown) << EnumName(test.Language);
    }
    LocalizationBase::SetLanguage(EN);
}

TEST(Localization, DropDownOptionsAreBuiltUpToAMalformedEntry)
{
    PackedContent::Installed().OpenAll();
    LocalizationBase::SetLanguage(EN);
    // In an entry, [-] parts the pieces, and a piece marked [#KEY] is looked up while others are
    // kept as written: 1, " / " and 223 become "OK / Cancel". Three entries meet four options, so
    // the last keeps its authored "d".
    const Ref<DropDown> dropDown = Template::FromText("t", R"(<DropDown options="a, b, c, d"
        component="LocalizedDropDownString" StringIndexList="[#KEY]1[-] / [-][#KEY]223, [#KEY]3, [#KEY]223"/>)")
                                       ->Instantiate<DropDown>();
    EXPECT_THAT(dropDown->Options(), testing::ElementsAre("OK / Cancel", "Back", "Cancel", "d"));

    // The second entry now has no number to look up. The rebuild stops there with one uncaught
    // error: the first option and the caption are already Korean, while the later options keep
    // their earlier texts.
    dropDown->Get<LocalizedDropDownString>()->StringIndexList[1] = "[#KEY]x";
    LocalizationBase::SetLanguage(KR);
    EXPECT_THAT(dropDown->Options(), testing::ElementsAre("확인 / 취소", "Back", "Cancel", "d"));
    EXPECT_EQ(dropDown->Caption()->Text(), "확인 / 취소");
    EXPECT_THAT(Log::TakeUncaught(), testing::SizeIs(1));
}

TEST(Localization, ReadsTheDevicesLanguageAndCountry)
{
    // Both variables are overwritten on each call, so no row inherits a value from the one before.
    const auto languageOf = [](const char* locale, const char* preferred) {
        setenv("LC_ALL", locale, true);
        setenv("LANGUAGE", preferred, true);
        return LocalizationUtility::GetSystemDefaultLanguage();
    };
    EXPECT_EQ(languageOf("fr_FR", ""), EN) << "not available yet";

    // An empty list lifts the restriction: French, refused just above, is now accepted.
    LocalizationUtility::SetAvailableLanguages({});
    // A locale that names a language decides alone, so Italian gives English despite the preferred
    // Korean. The preferred list counts only under the C locale, where "zh_TW:en" gives TW by its
    // first entry; zh_TW as the locale itself gives CN.
    for (const auto& [locale, preferred, expected] : {std::tuple("fr_FR", "", FR),
                                                      {"tr_TR.UTF-8", "", TU},
                                                      {"zh_TW", "zh_TW", CN},
                                                      {"it_IT", "ko", EN},
                                                      {"C.UTF-8", "zh_TW:en", TW},
                                                      {"C", "zh", EN}})
        EXPECT_EQ(languageOf(locale, preferred), expected) << locale << " " << preferred;

    EXPECT_EQ(LocalizationUtility::GetSystemDefaultCountry(), SupportedCountry::UNO);
    // Subscribers answer by writing into the string they are handed; until one does, the country
    // is UNO.
    LocalizationUtility::CountryPolled.Subscribe([](std::string& code) { code = "KOR"; });
    EXPECT_EQ(LocalizationUtility::GetSystemDefaultCountry(), SupportedCountry::KOR);
    // Three-letter codes in lower case and numeric codes are understood, two-letter codes are not.
    EXPECT_EQ(LocalizationUtility::ParseCountry("kor"), LocalizationUtility::ParseCountry("410"));
    EXPECT_EQ(LocalizationUtility::ParseCountry("kr"), SupportedCountry::UNO);
}
