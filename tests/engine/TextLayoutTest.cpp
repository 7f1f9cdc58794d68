/*
 * Lays out short strings in many scripts and checks them through what a layout reports: caret
 * positions, line counts, glyph ids and measured widths. Widths measured for one string serve as
 * the box of another, so a test can say where a line must end without knowing the font. The
 * interface's locale, direction and number signs are shared settings that outlast a layout; a test
 * sets them before it builds the layouts they govern and puts them back at its end, or the tests
 * after it would inherit them. Caret heights grow upwards, so a lower line has a smaller y.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/NumberSigns.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <map>
#include <set>

#include <gmock/gmock.h>

namespace
{
// Wide enough that the short texts here wrap only at their own newlines; its width is also the
// limit that Width measures under.
constexpr Vec2 kRoomy{2000, 500};

// The size of 20 is also the default of Width, which lets a measured width be used directly as the
// box of a layout.
TextLayout LayOut(std::string_view text, Vec2 box = kRoomy)
{
    return TextLayout(ShapedText::Shape(text, {}), {.Size = 20, .Alignment = {0, 1}}, box);
}

// The text's lines, told by where each character's caret stands.
std::vector<std::string> Lines(const std::string& text, float width)
{
    // Only the width is narrowed; the height stays ample whatever number of lines the text takes.
    const TextLayout layout = LayOut(text, {width, kRoomy.y});
    std::vector<std::string> lines;
    // Stands below the box, so the first character differs from it and opens a line before
    // lines.back() is used. The text must therefore not begin with a mark.
    float lineY = -1;
    for (int offset = 0; offset < std::ssize(text); ++offset)
    {
        // A mark stands in the cluster of the letter before it.
        UChar32 character = 0;
        // U8_NEXT moves the index it is given past the whole character, so it gets a copy: the
        // loop itself goes on byte by byte.
        int next = offset;
        U8_NEXT(text.data(), next, static_cast<int>(text.size()), character);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. They and the marks can't open a
        // line, though their bytes are still added to the current one.
        const bool startsCharacter = (text[offset] & 0xC0) != 0x80 && u_charType(character) != U_NON_SPACING_MARK;
        // The exchange stands after the && so that a skipped byte leaves lineY as it was; only a
        // character that may start a line is compared and remembered.
        if (const float y = layout.CaretAt(offset).Position.y; startsCharacter && std::exchange(lineY, y) != y)
            lines.emplace_back();
        // No byte is dropped, spaces and newlines included, so the lines joined together give the
        // text again and their sizes add up to byte offsets.
        lines.back() += text[offset];
    }
    return lines;
}

// Measures the text unwrapped, as long as it is narrower than kRoomy.
float Width(std::string_view text, float size = 20)
{
    return TextLayout::Measure(ShapedText::Shape(text, {}), {.Size = size}, kRoomy.x).x;
}
} // namespace

TEST(RichText, TagsNestMayStayOpenAndLeaveOtherBracketsAlone)
{
    // The first colour is never closed, so it comes back for "d" once the inner tags end. "c"
    // carries the inner colour, the size and bold together, and a colour written without alpha
    // gets FF.
    const StyledText text = RichText::Parse("a<#FF0000>b<color=#00ff0080><size=24><b>c</b></size></color>d", true);
    EXPECT_EQ(text.Units, u"abcd");
    // Holds one style for each UTF-16 unit, in step with Units.
    EXPECT_THAT(text.Styles, testing::ElementsAre(SpanStyle{}, SpanStyle{0xFF0000FF}, SpanStyle{0x00FF0080, 24, true},
                                                  SpanStyle{0xFF0000FF}));

    // Known tags go even when they close nothing or stay open. What is no valid tag remains text:
    // an unknown name, a bad colour, a negative size and a bracket that never closes.
    EXPECT_EQ(RichText::Strip("</color><color=orange>1 < 2 <x> <#zz> <size=-1> <b"), "1 < 2 <x> <#zz> <size=-1> <b");
    // With tags unread the brackets are plain text, and a byte that is not UTF-8 becomes one
    // replacement character.
    EXPECT_EQ(RichText::Parse("<b>\xFF", false).Units, u"<b>\uFFFD");
}

TEST(TextLayout, BreaksBetweenWordsInEveryScript)
{
    using testing::ElementsAre;
    // The box would hold three letters of "lantern", yet the word moves down whole. The space
    // before it stays at the end of the upper line.
    EXPECT_THAT(Lines("light the lantern", Width("light the lan")), ElementsAre("light the ", "lantern"));
    EXPECT_THAT(Lines("등불을 밝히세요", Width("등불을 밝히")), ElementsAre("등불을 ", "밝히세요"));
    // Thai puts no spaces between words, so the break has to come from knowing the words.
    EXPECT_THAT(Lines("ภาษาไทยสวยงาม", Width("ภาษาไทยสว")), ElementsAre("ภาษาไทย", "สวยงาม"));
    // SARA AM is a letter written after the marks of its syllable, inside their cluster: it ends the line with them.
    EXPECT_THAT(Lines("ชายฝั่งแก้วน้ำแข็ง", Width("ชายฝั่งแก้วน้ำ")), ElementsAre("ชายฝั่งแก้วน้ำ", "แข็ง"));
    // A word wider than the box has no better place to break: three letters fit and the fourth
    // goes below.
    EXPECT_THAT(Lines("mmmm", Width("mmm")), ElementsAre("mmm", "m"));
    // A box exactly as wide as its text must not wrap it, which a small rounding error could
    // otherwise cause.
    EXPECT_THAT(Lines("light the lantern", Width("light the lantern")), testing::SizeIs(1));
    // The empty line between the two newlines counts as a line.
    EXPECT_EQ(LayOut("a\n\nb").LineCount(), 3);
    // With no room at all a line still takes one character, so laying out moves on and ends: three
    // letters, three lines.
    EXPECT_EQ(LayOut("abc", Vec2(0)).LineCount(), 3);
}

// Each language's lines break between its words, at every width that holds the longest of them: Japanese between
// phrases, never inside a word or before a lone kana; Thai between the words of its dictionary; Korean at spaces.
TEST(TextLayout, LinesBreakByTheRulesOfTheInterfacesLanguage)
{
    struct Case
    {
        // An ICU locale name; the part after "@" asks for line breaks between phrases.
        std::string_view Locale;
        std::string Text;
        std::vector<std::string> Words; // None of them is ever split.
    };
    const std::vector<Case> cases{
        {"ja@lw=phrase",
         "ランタンオイルと召喚チケットは贈り物です。シーズンの最大レベルに挑戦！レアなフロストリングはありません。",
         {"ランタンオイル", "召喚チケット", "贈り物", "シーズン", "最大レベル", "挑戦", "レアな", "フロストリング",
          "ありません"}},
        {"ja@lw=phrase",
         "あなたの代表1体と、各クラスの代表1体ずつです。報酬は翌日に送信されます。",
         {"代表1体", "送信されます。"}},
        {"th", "ภาษาไทยเป็นภาษาที่สวยงามมาก", {"ภาษา", "ไทย", "เป็น", "ที่", "สวยงาม", "มาก"}},
        {"th", "ชายฝั่งแก้วน้ำแข็ง", {"ชายฝั่ง", "แก้ว", "น้ำ", "แข็ง"}},
        {"ko",
         "소울 전멸 없이 3회 클리어하면 보상을 받아요",
         {"소울", "전멸", "3회", "클리어하면", "보상을", "받아요"}},
        {"zh_Hans", "每天可以挑战3次，获得稀有的灵魂。", {"3次，", "魂。"}},
        {"zh_Hant", "每天可以挑戰3次，獲得稀有的靈魂。", {"3次，", "魂。"}},
    };
    for (const Case& test : cases)
    {
        // Set ahead of the measuring and wrapping below, so that both work under the rules of this
        // case.
        ShapedText::SetInterfaceLocale(test.Locale);
        // A box narrower than the longest word would have to split it, so the widths tried start
        // there.
        float longest = 0;
        for (const std::string& word : test.Words)
            longest = std::max(longest, Width(word));
        // Ends below the full width, from which on the text fits on one line and has no breaks to
        // check.
        for (float width = longest; width < Width(test.Text); width += 7)
        {
            // The byte offset in the whole text at which the current line begins.
            std::size_t lineStart = 0;
            for (const std::string& line : Lines(test.Text, width))
            {
                // Looks at all places where the word stands, as one may occur twice. A line may
                // start at the word's first byte or just after its last: for a word of 9 bytes at
                // offset 30, starts at 30 and 39 pass and 31 to 38 fail.
                for (const std::string& word : test.Words)
                    for (std::size_t at = test.Text.find(word); at != std::string::npos;
                         at = test.Text.find(word, at + 1))
                        EXPECT_FALSE(lineStart > at && lineStart < at + word.size())
                            << test.Locale << " splits " << word << " at width " << width << ": " << line;
                lineStart += line.size();
            }
        }
    }
    // Without the language's rules, a Japanese word splits anywhere.
    ShapedText::SetInterfaceLocale("");
    EXPECT_THAT(Lines("ランタンオイル", Width("ランタンオイ")), testing::ElementsAre("ランタンオイ", "ル"));
}

TEST(TextLayout, ArabicJoinsAndRunsRightToLeftAroundDigits)
{
    // The same letter three times, so that differing glyph ids can only come from its place in the
    // word.
    const std::string word = "ببب";
    // The letter alone gives the isolated form; the word below adds the forms it takes at the
    // start, in the middle and at the end.
    std::set<std::uint32_t> forms{LayOut("ب").Glyphs().front().Id};
    const TextLayout joined = LayOut(word);
    for (const PlacedGlyph& glyph : joined.Glyphs())
        forms.insert(glyph.Id);
    EXPECT_GE(forms.size(), 4u) << "isolated, initial, medial and final";

    const TextLayout layout = LayOut(word + " 123");
    // Takes byte offsets. The word's three letters have two bytes each, so 0, 2 and 4 are its
    // letters, 6 is the space and 7, 8 and 9 are the digits.
    const auto x = [&](size_t offset) { return layout.CaretAt(static_cast<int>(offset)).Position.x; };
    // The second letter stands to the left of the first, while the digits below run to the right.
    EXPECT_GT(x(0), x(2));
    EXPECT_LT(x(word.size() + 1), x(word.size() + 2));
    // The last digit is still left of the word's last letter: the number as a whole follows the
    // word in reading order.
    EXPECT_LT(x(word.size() + 3), x(4));

    // Set to the left, a paragraph of either direction stands against the left of the box, where the layout puts
    // what belongs beside it.
    const auto edges = [](std::string_view text) {
        const TextLayout start = LayOut(text, {400, 100});
        // Each starts at the opposite side of the box, so the first caret replaces both.
        float left = 400, right = 0;
        // Includes the offset after the last byte. That caret is the right edge of "abc" but the
        // left edge of the Arabic word, which would be missed without it.
        for (int offset = 0; offset <= std::ssize(text); ++offset)
        {
            left = std::min(left, start.CaretAt(offset).Position.x);
            right = std::max(right, start.CaretAt(offset).Position.x);
        }
        return std::pair(left, right);
    };
    EXPECT_NEAR(edges("abc").first, 0, 0.5f);
    EXPECT_NEAR(edges(word).first, 0, 0.5f);
    EXPECT_LT(edges(word).second, 200);
}

TEST(TextLayout, ARightToLeftInterfaceRunsArabicFromTheRightAroundNamesAndNumbers)
{
    const std::string sentence = "Marina 2 انضمت إلى العشيرة 12:30";
    // The part has to occur in the text, since its place is used unchecked.
    const auto caretX = [](const TextLayout& layout, std::string_view text, std::string_view part) {
        return layout.CaretAt(static_cast<int>(text.find(part))).Position.x;
    };
    // Outside a right-to-left interface the first letter with a direction decides, here the M of
    // "Marina", so the name stands on the left.
    const TextLayout firstStrong = LayOut(sentence, {2000, 100});
    EXPECT_LT(caretX(firstStrong, sentence, "Marina"), caretX(firstStrong, sentence, "انضمت"));

    // All three layouts are built while the setting is on, the width of the wrapped one included.
    // It can then be turned off before the checks, which only read finished layouts.
    ShapedText::SetInterfaceRightToLeft(true);
    const TextLayout interface = LayOut(sentence, {2000, 100});
    const TextLayout latin = LayOut("Marina 2", {2000, 100});
    const TextLayout wrapped = LayOut(sentence, {Width("Marina 2 انضمت إلى"), 100});
    ShapedText::SetInterfaceRightToLeft(false);

    // The extra offset counts bytes, which equal characters in the ASCII parts it is used with.
    const auto x = [&](std::string_view part, int plus = 0) {
        return interface.CaretAt(static_cast<int>(sentence.find(part)) + plus).Position.x;
    };
    EXPECT_GT(x("Marina"), x("انضمت")) << "the name comes first, on the right";
    EXPECT_LT(x("Marina"), x("Marina", 3)) << "and reads from left to right";
    EXPECT_LT(x("12:30"), x("12:30", 3)) << "as the time does";
    EXPECT_LT(x("12:30"), x("العشيرة"));
    EXPECT_LT(latin.CaretAt(0).Position.x, latin.CaretAt(6).Position.x) << "no right-to-left letter: left to right";
    // The box is measured to hold the text up to the fourth word, so what follows makes a second
    // line, below the first.
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_GT(wrapped.CaretAt(0).Position.y, wrapped.CaretAt(static_cast<int>(sentence.find("العشيرة"))).Position.y);

    // Set to the right, Arabic stays there as a number does; a mirrored layout's text turns round whatever it reads.
    const auto rightEdge = [](std::string_view text, TextFormat format) {
        const TextLayout layout(ShapedText::Shape(text, {}), format, {400, 100});
        float right = 0;
        for (int offset = 0; offset <= std::ssize(text); ++offset)
            right = std::max(right, layout.CaretAt(offset).Position.x);
        return right;
    };
    // The three calls run with the interface left to right again, so the side comes from the
    // format alone. Mirroring swaps it: 0 ends at the box's right edge of 400, and 1 keeps the
    // text in the left half.
    EXPECT_NEAR(rightEdge("انضمت", {.Size = 20, .Alignment = {1, 1}}), 400, 0.5f);
    EXPECT_NEAR(rightEdge("abc", {.Size = 20, .Alignment = {0, 1}, .Mirrored = true}), 400, 0.5f);
    EXPECT_LT(rightEdge("انضمت", {.Size = 20, .Alignment = {1, 1}, .Mirrored = true}), 200);
}

// A wrapped Arabic paragraph set to the left stands there as a block, and every line of it starts at the block's
// right edge, where it is read from, not each at its own; its lines stand further apart than Latin ones.
TEST(TextLayout, AWrappedRightToLeftParagraphStartsEveryLineOnTheRight)
{
    const auto lineStarts = [](const std::string& text, float width) {
        const TextLayout layout = LayOut(text, {width, kRoomy.y});
        std::vector<glm::vec2> starts;
        int offset = 0;
        // The lines come from a second layout of the same text and width, so their byte sizes lead
        // to the right offsets in this one.
        for (const std::string& line : Lines(text, width))
        {
            starts.push_back(layout.CaretAt(offset).Position);
            offset += static_cast<int>(line.size());
        }
        return starts;
    };
    const std::string arabic = "في كل فانوس روح تنتظر من يحملها إلى البيت قبل أن ينطفئ الضوء";
    // A third of the full width forces several lines, and the check after it guards the reads of
    // the first two starts.
    const std::vector<glm::vec2> starts = lineStarts(arabic, Width(arabic) / 3);
    ASSERT_GE(starts.size(), 3u);
    for (const glm::vec2& start : starts)
        EXPECT_NEAR(start.x, starts[0].x, 0.5f);
    const std::string latin = "light the lantern and carry every soul home before the light goes out";
    const std::vector<glm::vec2> latinStarts = lineStarts(latin, Width(latin) / 3);
    ASSERT_GE(latinStarts.size(), 2u);
    // Upper minus lower gives a positive line distance for both scripts, at the same font size.
    EXPECT_GT(starts[0].y - starts[1].y, latinStarts[0].y - latinStarts[1].y);
}

TEST(TextLayout, NumbersKeepTheirOrderInsideRightToLeftTextAndTakeTheInterfacesDigits)
{
    ShapedText::SetInterfaceRightToLeft(true);
    struct Case
    {
        std::string Text;
        std::vector<std::string> LeftToRight; // Parts that stand from left to right as written.
    };
    const std::vector<Case> cases{
        {"المستوى 1 / 100", {"1", "/", "100"}},
        {"الطابق 1~2", {"1", "~", "2"}},
        {"القوة +312", {"+", "312"}},
        {"الهجوم +4.0%", {"+", "4.0", "%"}},
        {"الوقت 12:30 - 14:00", {"12:30", "-", "14:00"}},
    };
    for (const Case& test : cases)
    {
        const TextLayout layout = LayOut(test.Text, {2000, 100});
        std::vector<float> x;
        // The search begins at the space after the Arabic word and moves past each part found, so
        // the parts are met in the order they are written.
        for (std::size_t from = test.Text.find(' '); const std::string& part : test.LeftToRight)
        {
            from = test.Text.find(part, from);
            // The caret before a part's first character stands for the whole part: for "1 / 100"
            // the three values must rise.
            x.push_back(layout.CaretAt(static_cast<int>(from)).Position.x);
            from += part.size();
        }
        EXPECT_TRUE(std::ranges::is_sorted(x)) << test.Text;
        EXPECT_LT(x.back(), layout.CaretAt(0).Position.x) << test.Text << ": the words read first, on the right";
    }
    // Two numbers that nothing joins still follow the text's direction.
    const std::string apart = "ربح 3 وخسر 2";
    // A word stands between the numbers, so the first one read, 3, is further right than 2.
    const TextLayout layout = LayOut(apart, {2000, 100});
    EXPECT_GT(layout.CaretAt(static_cast<int>(apart.find('3'))).Position.x,
              layout.CaretAt(static_cast<int>(apart.find('2'))).Position.x);

    // Two texts that give the same list are drawn with the same glyphs in the same order, whatever
    // characters they were written in.
    const auto glyphs = [](std::string_view text, bool readTags = true) {
        std::vector<std::uint32_t> ids;
        const TextLayout layout(ShapedText::Shape(text, {}, readTags), {.Size = 20}, kRoomy);
        for (const PlacedGlyph& glyph : layout.Glyphs())
            ids.push_back(glyph.Id);
        return ids;
    };
    // Both reference lists are made before the signs are set below; afterwards the Latin one would
    // come out in Arabic digits.
    const std::vector<std::uint32_t> arabicDigits = glyphs("١٬٢٣٤ ٤٫٥٪");
    const std::vector<std::uint32_t> latinDigits = glyphs("1,234 4.5%");
    // Shapes with the signs cleared for a moment and then puts back those in force, so the checks
    // after it still run under them.
    const auto latinGlyphs = [&](std::string_view text) {
        const NumberSigns shown = NumberSigns::Interface();
        NumberSigns::SetInterface({});
        std::vector<std::uint32_t> ids = glyphs(text);
        NumberSigns::SetInterface(shown);
        return ids;
    };
    // The zero stands for its whole row of ten digits: with U+0660, a 4 is shown as U+0664.
    NumberSigns::SetInterface({.Zero = u'\u0660', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'});
    EXPECT_EQ(glyphs("1,234 4.5%"), arabicDigits);
    EXPECT_EQ(glyphs("1,234 4.5%", false), latinDigits) << "what a player typed stays as typed";
    // The comma is followed by a space and keeps its form, while the one in "1,234" above is
    // replaced.
    EXPECT_EQ(glyphs("Mira 60, 7"), glyphs("Mira ٦٠, ٧")) << "only a separator between digits changes";
    // Latin writing keeps its digits: a level, a countdown, a count and a version, with the numbers joined to them.
    EXPECT_EQ(glyphs("Lv.60 D-20:21:28 x1 Ver. 2.1.9"), latinGlyphs("Lv.60 D-20:21:28 x1 Ver. 2.1.9"));
    // A level inside right-to-left text reads "Lv.2".
    const std::string named = "زغب الشوك Lv.2";
    const TextLayout level = LayOut(named, {2000, 100});
    std::vector<float> parts;
    for (const std::string_view part : {"Lv", ".", "2"})
        parts.push_back(level.CaretAt(static_cast<int>(named.find(part))).Position.x);
    EXPECT_TRUE(std::ranges::is_sorted(parts)) << parts[0] << " " << parts[1] << " " << parts[2];
    // "Lv.60" and "x4" are joined to Latin letters and stay. In "x. 2/3" the space parts the
    // fraction from the letter, so its digits change.
    EXPECT_EQ(NumberSigns::Write("Lv.60 Mira 1,234.5% x. 2/3 x4"), "Lv.60 Mira ١٬٢٣٤٫٥٪ x. ٢/٣ x4")
        << "for a text shown as typed";
    // None of these holds a letter to give a direction, and the interface is still right to left.
    for (const std::string text : {"1 / 4", "0.50%", "-12"})
    {
        const TextLayout digits = LayOut(text, {2000, 100});
        EXPECT_LT(digits.CaretAt(0).Position.x, digits.CaretAt(static_cast<int>(text.size()) - 1).Position.x)
            << text << ": Arabic digits alone keep their order too";
    }
    // Both shared settings go back, as later tests expect Latin digits and left-to-right text.
    NumberSigns::SetInterface({});
    ShapedText::SetInterfaceRightToLeft(false);
}

// Turkish sets the percent sign before its number: the game's own numbers read as its texts write them.
TEST(TextLayout, ATurkishPercentSignLeadsItsNumber)
{
    NumberSigns::SetInterface({.PercentLeads = true});
    // The sign goes directly before the digits, so "+2.0%" becomes "+%2.0" with the plus still
    // first, and "(50%)" changes inside its brackets. "%12" already leads and "1,592" has no
    // percent sign, so both stay.
    EXPECT_EQ(NumberSigns::Write("Kritik 102.0% +2.0%, %12 ve 1,592 (50%)"), "Kritik %102.0 +%2.0, %12 ve 1,592 (%50)");
    NumberSigns::SetInterface({});
    EXPECT_EQ(NumberSigns::Write("+2.0%"), "+2.0%");
}

namespace
{
// What a right-to-left interface shows, from left to right: digits, Latin letters and signs as written, whichever
// digits the interface draws them in, and each stretch of other letters as "_".
std::string Shown(const std::string& text)
{
    // The glyphs of the digits and signs as written, whatever the interface would make of them.
    const NumberSigns interface = NumberSigns::Interface();
    // Must come before any reference glyph is laid out, or an ASCII digit would yield the glyph of
    // the interface's digit.
    NumberSigns::SetInterface({});
    // A glyph id means something only within its own font, so the face is part of the key.
    std::map<std::pair<const FontFace*, std::uint32_t>, char> written;
    // Each row runs from zero to nine, so the index in it is the digit's value and all three rows
    // lead to the same ASCII digit.
    const std::u16string digits[] = {u"0123456789", u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669",
                                     u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"};
    for (const std::u16string& set : digits)
        for (int digit = 0; digit < 10; ++digit)
        {
            const char16_t unit = set[digit];
            // Writes the unit as UTF-8, in one byte or two, which is enough below U+0800. U+0664
            // gives 0xC0 | 0x19 = 0xD9 and 0x80 | 0x24 = 0xA4.
            const std::string bytes = unit < 0x80 ? std::string(1, static_cast<char>(unit))
                                                  : std::string{static_cast<char>(0xC0 | (unit >> 6)),
                                                                static_cast<char>(0x80 | (unit & 0x3F))};
            const PlacedGlyph glyph = LayOut(bytes).Glyphs().front();
            written[{glyph.Face, glyph.Id}] = static_cast<char>('0' + digit);
        }
    for (const auto& [sign, as] : std::initializer_list<std::pair<std::string, char>>{
             {"\u066B", '.'}, {"\u066C", ','}, {"\u066A", '%'}, {"\u2212", '-'}})
    {
        const PlacedGlyph glyph = LayOut(sign, kRoomy).Glyphs().front();
        written[{glyph.Face, glyph.Id}] = as;
    }
    for (char unit = '!'; unit <= '~'; ++unit)
        if (!std::isdigit(static_cast<unsigned char>(unit)))
        {
            const PlacedGlyph glyph = LayOut(std::string(1, unit)).Glyphs().front();
            // Keeps an entry made above if two characters share a glyph, so a sign already
            // recorded is not renamed.
            written.try_emplace({glyph.Face, glyph.Id}, unit);
        }
    // The text itself has to be laid out with the interface's own signs, so they return before it
    // is.
    NumberSigns::SetInterface(interface);

    std::vector<PlacedGlyph> glyphs = LayOut(text, {2000, 100}).Glyphs();
    // Orders the glyphs by where they stand, not by how the layout lists them; glyphs at the same
    // x keep their listed order.
    std::ranges::stable_sort(glyphs, {}, [](const PlacedGlyph& glyph) { return glyph.Position.x; });
    std::string shown;
    for (const PlacedGlyph& glyph : glyphs)
    {
        const auto found = written.find({glyph.Face, glyph.Id});
        // A glyph not recorded above counts as a letter of another script. Spaces leave no trace
        // in the result: "1 / 100" comes out as "1/100".
        const char as = found == written.end() ? '_' : found->second;
        // Adds nothing for a further letter of the same stretch, so a word or several in a row
        // give a single "_".
        if (as != '_' || !shown.ends_with('_'))
            shown += as;
    }
    return shown;
}
} // namespace

// Inside right-to-left text a number with its sign and percent, a range, a fraction, a time and a Latin word joined
// to a number read from left to right as written, in English, Arabic and Persian digits alike; the words around
// them read from the right.
TEST(TextLayout, MixedRightToLeftTextKeepsEveryNumberAsWritten)
{
    struct Case
    {
        std::string Text;
        std::string Shown;
    };
    // Expected texts are written as seen from the left, so the words read first come last. In
    // "2_3_" the reading goes from the right: a word, 3, a word, 2.
    const std::vector<Case> cases{
        {"Lv.10 جبار الظلام", "_Lv.10"},
        {"الزعيم Lv.60", "Lv.60_"},
        {"Lv.10", "Lv.10"},
        {"الهجوم +4.0%", "+4.0%_"},
        {"الهجوم -12", "-12_"},
        {"الحرجة X1.5%", "X1.5%_"},
        {"الطابق 1~2", "1~2_"},
        {"الهجوم +12~20", "+12~20_"},
        {"الهجوم +1.0%~2.5%", "+1.0%~2.5%_"},
        {"المستوى 1 / 100", "1/100_"},
        {"المحاولات 1/12 اليوم", "_1/12_"},
        {"1 / 100", "1/100"},
        {"-12", "-12"},
        {"0.50%", "0.50%"},
        {"الوقت 12:30 - 14:00", "12:30-14:00_"},
        {"الجواهر 25,037", "25,037_"},
        {"عند +5 يُفتح خيار سادس", "_+5_"},
        {"ربح 3 وخسر 2", "2_3_"},
        {"Marina 2 انضمت", "_Marina2"},
        {"3-1 الرمال المرتجفة", "_3-1"},
        {"الطابق (2/5)", "(2/5)_"},
        {"(2/5)", "(2/5)"},
    };
    // The signs as written, then Arabic and Persian digits, which share their separators. One
    // expected text serves all three because Shown turns every digit back into ASCII.
    const NumberSigns signs[] = {
        {},
        {.Zero = u'\u0660', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'},
        {.Zero = u'\u06F0', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'},
    };
    ShapedText::SetInterfaceRightToLeft(true);
    for (const NumberSigns& numbers : signs)
    {
        // Shown takes the signs in force from here and leaves them in force when it returns.
        NumberSigns::SetInterface(numbers);
        for (const Case& test : cases)
            EXPECT_EQ(Shown(test.Text), test.Shown)
                << test.Text << " in digits from U+" << std::hex << static_cast<int>(numbers.Zero);
    }
    NumberSigns::SetInterface({});
    ShapedText::SetInterfaceRightToLeft(false);
}

TEST(TextLayout, EveryLanguageFindsItsGlyphs)
{
    const TextLayout layout = LayOut("Việt Türkçe Русский فارسی ไทย 한국어 日本語 简体 ★ → ×");
    for (const PlacedGlyph& glyph : layout.Glyphs())
    {
        // Glyph 0 is what a font gives for a character it lacks.
        EXPECT_NE(glyph.Id, 0u);
        // The same glyph is fetched twice, differing only in the last argument; with 2 its picture
        // must be wider than with 0.
        const AtlasGlyph plain = GlyphAtlas::Instance().Get(*glyph.Face, glyph.Id, 20, 0);
        ASSERT_TRUE(plain.Page);
        EXPECT_GT(GlyphAtlas::Instance().Get(*glyph.Face, glyph.Id, 20, 2).Pixels.Width(), plain.Pixels.Width());
    }
}

TEST(TextLayout, AutoSizeShrinksRatherThanSplitAWord)
{
    const ShapedText text = ShapedText::Shape("Lanternfall", {});
    // With ample room the upper bound is taken. A box as wide as the word at 17 gives 17, although
    // its height would allow a larger, split word, and a box where nothing fits gives the lower
    // bound.
    EXPECT_EQ(TextLayout::FitSize(text, {}, kRoomy, 10, 30), 30);
    EXPECT_EQ(TextLayout::FitSize(text, {}, {Width("Lanternfall", 17), kRoomy.y}, 10, 30), 17);
    EXPECT_EQ(TextLayout::FitSize(text, {}, Vec2(1), 10, 30), 10);
}

TEST(TextLayout, PointsAndCaretsAgree)
{
    const TextLayout layout = LayOut("fi한\nx ");
    // Byte offsets at which a character starts, plus the end. 3 and 4 are left out because they
    // fall inside the three bytes of the Korean letter.
    for (const int offset : {0, 1, 2, 5, 6, 7, 8})
    {
        const Caret caret = layout.CaretAt(offset);
        // The point lies one unit right of the caret and halfway up it, so it is inside the line
        // and nearer to this caret than to the next.
        EXPECT_EQ(layout.OffsetAt(caret.Position + Vec2(1, caret.Height / 2)), offset);
    }
    // An empty text has no glyph to take a height from, yet its caret must be visible.
    EXPECT_GT(LayOut("").CaretAt(0).Height, 0);
}
