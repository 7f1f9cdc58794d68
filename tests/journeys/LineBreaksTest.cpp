// Every window in a language whose lines break by rules of their own, looked at for a wrapped text whose line starts
// where the language lets none start: inside a word, or before a lone kana.

#include "engine/runtime/Strings.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "tests/support/game/ScreenFixture.h"
#include "tools/driver/LobbyLaunch.h"
#include "tools/driver/WindowTour.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <sstream>

namespace
{
// The rules by which the language's lines break: Japanese ones between phrases, Thai ones between the words of its
// dictionary.
const char* BreakRules(SupportedLanguage language)
{
    switch (language)
    {
    case SupportedLanguage::JP: return "ja@lw=phrase";
    case SupportedLanguage::TH: return "th";
    case SupportedLanguage::KR: return "ko";
    case SupportedLanguage::CN: return "zh_Hans";
    case SupportedLanguage::TW: return "zh_Hant";
    default: return "";
    }
}

bool IsHangul(UChar32 point)
{
    return ublock_getCode(point) == UBLOCK_HANGUL_SYLLABLES;
}

// Where the lines of a wrapped label start: the byte offset into its text, and the UTF-16 index.
std::vector<std::pair<int, int>> LineStarts(Label& label, const std::string& text)
{
    std::vector<std::pair<int, int>> starts;
    float lineFoot = label.CaretAt(0).Position.y;
    int units = 0;
    for (int offset = 0; offset < static_cast<int>(text.size());)
    {
        UChar32 point = 0;
        const int begin = offset;
        U8_NEXT(text.data(), offset, static_cast<int>(text.size()), point);
        // A mark belongs to the letter before it, whose caret it shares.
        if (u_charType(point) != U_NON_SPACING_MARK)
        {
            const float foot = label.CaretAt(begin).Position.y;
            if (foot != lineFoot)
                starts.emplace_back(begin, units);
            lineFoot = foot;
        }
        units += U16_LENGTH(point);
    }
    return starts;
}

// The lines of every wrapped text on the screen that start where the language does not break one; `seen` counts the
// line starts looked at.
std::vector<std::string> BadBreaks(SupportedLanguage language, int& seen)
{
    std::vector<std::string> bad;
    DrawList drawn;
    drawn.Refresh();
    for (const DrawList::Item& item : drawn.Items())
    {
        auto* label = const_cast<Label*>(dynamic_cast<const Label*>(item.Picture));
        if (!label || item.GroupAlpha < 0.01f || item.VisibleArea().IsEmpty())
            continue;
        // Tags would stand between the offsets of the text and those of what it shows.
        const std::string text = label->Text();
        if (text.find('<') != std::string::npos || label->LineCount() < 2)
            continue;
        const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
        UErrorCode status = U_ZERO_ERROR;
        const icu::LocalUBreakIteratorPointer breaker(
            ubrk_open(UBRK_LINE, BreakRules(language), units.getBuffer(), units.length(), &status));
        if (U_FAILURE(status))
            return {u_errorName(status)};
        for (const auto& [offset, unit] : LineStarts(*label, text))
        {
            ++seen;
            // Korean breaks at spaces only.
            const bool splitsKorean = IsHangul(units.char32At(unit - 1)) && IsHangul(units.char32At(unit));
            if (!ubrk_isBoundary(breaker.getAlias(), unit) || splitsKorean)
                bad.push_back(
                    fmt::format("{}: \"{} / {}\"", label->Owner().Path(), text.substr(0, offset), text.substr(offset)));
        }
    }
    return bad;
}

class LineBreaks : public testing::TestWithParam<SupportedLanguage>
{
};
} // namespace

TEST_P(LineBreaks, NoWindowBreaksALineInsideAWord)
{
    Launch game({.Account = "veteran", .Language = GetParam()});
    game.ShowStage();
    game.LogIn();
    LobbyLaunch::Enter(game);
    std::ostringstream told;
    int windows = 0;
    int lineStarts = 0;
    WindowTour::Visit(
        game.Player(),
        [&](std::string_view window) {
            ++windows;
            TakeShot(game.Player(), fmt::format("line-breaks-{}-{:02}-{}", Strings::ToLower(EnumName(GetParam())),
                                                windows, Strings::Replace(window, "/", "-")));
            for (const std::string& line : BadBreaks(GetParam(), lineStarts))
                ADD_FAILURE() << window << ": " << line;
        },
        told);
    EXPECT_EQ(told.str(), "");
    EXPECT_GT(windows, 40);
    EXPECT_GT(lineStarts, 10) << "too few wrapped texts to tell";
}

INSTANTIATE_TEST_SUITE_P(, LineBreaks,
                         testing::Values(SupportedLanguage::JP, SupportedLanguage::TH, SupportedLanguage::CN,
                                         SupportedLanguage::TW, SupportedLanguage::KR),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
