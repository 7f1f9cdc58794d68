#include "engine/text/ShapedText.h"

#include "engine/text/FontFace.h"
#include "engine/text/NumberSigns.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace
{
int sShapeCount = 0;
bool sInterfaceIsRightToLeft = false;
std::string sInterfaceLocale;
NumberSigns sNumberSigns;

bool IsDigit(char16_t unit)
{
    return u_isdigit(unit) != 0;
}

bool IsLatinLetter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool IsLetterOrDigit(char16_t unit)
{
    return u_isalnum(unit) != 0;
}

bool IsPercent(char16_t unit)
{
    return unit == u'%' || unit == u'\u066A';
}

// What stands between two numbers of one expression: "1 / 100", "1~2", "12:30", "3 x 4".
bool JoinsNumbers(char16_t unit)
{
    return std::u16string_view(u"/~:-\u2013\u2212\u00D7").find(unit) != std::u16string_view::npos;
}

// Where a number of one expression ends, from `begin`: an optional sign, digits with their separators between them,
// and a percent; `begin` when none starts there.
int NumberEnd(std::u16string_view units, int begin)
{
    const int length = static_cast<int>(units.size());
    int unit = begin;
    const bool signs = units[unit] == u'+' || units[unit] == u'-' || units[unit] == u'\u2212';
    if (signs && (unit > 0 && IsLetterOrDigit(units[unit - 1])))
        return begin;
    unit += signs ? 1 : 0;
    if (unit >= length || !IsDigit(units[unit]))
        return begin;
    while (unit < length && (IsDigit(units[unit]) ||
                             (std::u16string_view(u".,\u066B\u066C").find(units[unit]) != std::u16string_view::npos &&
                              unit + 1 < length && IsDigit(units[unit + 1]) && IsDigit(units[unit - 1]))))
        ++unit;
    return unit < length && IsPercent(units[unit]) ? unit + 1 : unit;
}

// Where the joiner between two numbers ends, from `begin`: spaces, one joining sign, spaces; `begin` when none.
int JoinerEnd(std::u16string_view units, int begin)
{
    const int length = static_cast<int>(units.size());
    int unit = begin;
    while (unit < length && units[unit] == u' ')
        ++unit;
    if (unit >= length || !JoinsNumbers(units[unit]))
        return begin;
    ++unit;
    while (unit < length && units[unit] == u' ')
        ++unit;
    return unit;
}

// What the interface writes for a unit of a number, given whether a digit stands before and after it.
char16_t WrittenSign(char16_t unit, bool digitBefore, bool digitAfter)
{
    if (unit >= u'0' && unit <= u'9')
        return static_cast<char16_t>(sNumberSigns.Zero + (unit - u'0'));
    if (unit == u',' && digitBefore && digitAfter)
        return sNumberSigns.Group;
    if (unit == u'.' && digitBefore && digitAfter)
        return sNumberSigns.Decimal;
    if (unit == u'%' && (digitBefore || digitAfter))
        return sNumberSigns.Percent;
    return unit;
}

bool IsWrittenDigit(auto unit)
{
    return unit >= '0' && unit <= '9';
}

// Where a number that a Latin word leads into ends, from the digit at `begin`, with the numbers joined to it:
// "Lv.12", "D-20:21:28", "x2", "Ver. 2.1.9" are written in Latin letters and keep their digits and signs; `begin`
// when no Latin word leads into it.
int LatinNumberEnd(std::u16string_view units, int begin)
{
    int lead = begin;
    const bool spaced = lead >= 2 && units[lead - 1] == u' ' && units[lead - 2] == u'.';
    if (spaced)
        --lead;
    if (lead >= 1 && (units[lead - 1] == u'.' || units[lead - 1] == u'-'))
        --lead;
    if (lead < 1 || !IsLatinLetter(units[lead - 1]) || (begin > 0 && IsDigit(units[begin - 1])))
        return begin;
    // A word set apart from its number, as "Ver. 2", is an abbreviation of more than one letter; "x. 2" is none.
    if (spaced && (lead < 2 || !IsLatinLetter(units[lead - 2])))
        return begin;
    int end = NumberEnd(units, begin);
    for (int joiner = JoinerEnd(units, end); joiner != end;)
    {
        const int next = NumberEnd(units, joiner);
        if (next == joiner)
            break;
        end = next;
        joiner = JoinerEnd(units, end);
    }
    return end;
}

// A percent sign written after a number moves to the number's front, its sign of plus or minus staying before it:
// "+2.5%" reads "+%2.5". The text keeps its length.
void LeadPercents(std::u16string_view written, std::u16string& units)
{
    const auto inNumber = [&](int index) {
        return IsWrittenDigit(written[index]) ||
               ((written[index] == u'.' || written[index] == u',') && index > 0 && IsWrittenDigit(written[index - 1]));
    };
    for (int index = 1; index < static_cast<int>(written.size()); ++index)
    {
        if (written[index] != u'%' || !IsWrittenDigit(written[index - 1]))
            continue;
        int start = index - 1;
        while (start > 0 && inNumber(start - 1))
            --start;
        std::rotate(units.begin() + start, units.begin() + index, units.begin() + index + 1);
    }
}

// The interface's digits and signs in place of the ones written, in numbers only: one unit for another, so that
// offsets into the text stay as they were. Latin writing keeps its own.
void WriteNumbers(std::u16string& units)
{
    if (sNumberSigns == NumberSigns{})
        return;
    const std::u16string written = units;
    for (int index = 0; index < static_cast<int>(written.size()); ++index)
    {
        if (IsWrittenDigit(written[index]))
            if (const int latinEnd = LatinNumberEnd(written, index); latinEnd != index)
            {
                index = latinEnd - 1;
                continue;
            }
        units[index] = WrittenSign(written[index], index > 0 && IsWrittenDigit(written[index - 1]),
                                   index + 1 < static_cast<int>(written.size()) && IsWrittenDigit(written[index + 1]));
    }
    if (sNumberSigns.PercentLeads)
        LeadPercents(written, units);
}

// What a stretch of text must have in common to be shaped in one go.
struct RunKey
{
    FontFace* Face = nullptr;
    hb_script_t Script = HB_SCRIPT_COMMON;
    std::uint8_t Level = 0;

    bool operator==(const RunKey&) const = default;
};

bool IsHangul(char16_t unit)
{
    return unit >= u'가' && unit <= u'힣';
}

UScriptCode ScriptOf(char16_t unit)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(unit, &status);
    return U_SUCCESS(status) ? script : USCRIPT_COMMON;
}

bool IsHanOrKana(char16_t unit)
{
    const UScriptCode script = ScriptOf(unit);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
}

// Whether a line may not break between two units where the interface language's rules would let it. Korean breaks
// only between words, and a word with its number ("3회") is one word. In Chinese and Japanese a number stays with
// what it counts ("3次"); in Japanese also with what it names ("代表1体", "ティア3"), and a compound of a character
// word and a katakana word is one term ("最大レベル", "召喚チケット").
bool HoldsTogether(char16_t before, char16_t after)
{
    const bool beforeIsWord = IsLetterOrDigit(before);
    const bool afterIsWord = IsLetterOrDigit(after);
    if (beforeIsWord && afterIsWord && (IsHangul(before) || IsHangul(after)))
        return true;
    if (IsDigit(before) && IsHanOrKana(after))
        return true;
    if (!sInterfaceLocale.starts_with("ja"))
        return false;
    if (IsHanOrKana(before) && IsDigit(after))
        return true;
    return ScriptOf(before) == USCRIPT_HAN && ScriptOf(after) == USCRIPT_KATAKANA;
}

// The ICU line breaker of the interface's language, opened once for each language asked for.
UBreakIterator* LineBreaker()
{
    static std::map<std::string, icu::LocalUBreakIteratorPointer, std::less<>> breakers;
    icu::LocalUBreakIteratorPointer& breaker = breakers[sInterfaceLocale];
    if (breaker.isNull())
    {
        UErrorCode status = U_ZERO_ERROR;
        breaker.adoptInstead(ubrk_open(UBRK_LINE, sInterfaceLocale.c_str(), nullptr, 0, &status));
        if (U_FAILURE(status))
            breaker.adoptInstead(nullptr);
    }
    return breaker.getAlias();
}

// Shapes the paragraph that lies between two unit positions of a text.
class ParagraphShaper
{
public:
    ParagraphShaper(const StyledText& text, int begin, int end, std::vector<ShapedGlyph>& glyphs)
        : mUnits(std::u16string_view(text.Units).substr(begin, end - begin)),
          mStyles(std::span(text.Styles).subspan(begin)),
          mOffsets(std::span(text.SourceOffsets).subspan(begin)),
          mLength(end - begin),
          mKeys(mLength),
          mCanBreak(mLength + 1),
          mGlyphs(glyphs)
    {
    }

    TextParagraph Shape(const Font& font, bool bold)
    {
        mResult.SourceBegin = mOffsets.front();
        if (mLength == 0)
            return mResult;

        FindDirections();
        FindBreaks();
        ChooseFaces(font, bold);
        for (int begin = 0, end = 1; begin < mLength; ++end)
            if (end == mLength || mKeys[end] != mKeys[begin])
                ShapeRun(std::exchange(begin, end), end);
        return std::move(mResult);
    }

private:
    bool HasRightToLeftLetter() const
    {
        for (int unit = 0; unit < mLength;)
        {
            UChar32 character = 0;
            U16_NEXT(mUnits.data(), unit, mLength, character);
            const UCharDirection direction = u_charDirection(character);
            if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC)
                return true;
        }
        return false;
    }

    // Arabic digits and their separators stand for the digits and signs as written, so they take the directions
    // of those: otherwise "Lv.10" would split from its number, and "Marina 2" from hers.
    static UCharDirection WrittenDirection(const void*, UChar32 character)
    {
        if (character >= 0x0660 && character <= 0x0669)
            return U_EUROPEAN_NUMBER;
        if (character == 0x066B || character == 0x066C)
            return U_COMMON_NUMBER_SEPARATOR;
        return static_cast<UCharDirection>(U_BIDI_CLASS_DEFAULT);
    }

    void FindDirections()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::LocalUBiDiPointer bidi(ubidi_open());
        ubidi_setClassCallback(bidi.getAlias(), WrittenDirection, nullptr, nullptr, nullptr, &status);
        const UBiDiLevel level = sInterfaceIsRightToLeft && HasRightToLeftLetter() ? UBIDI_RTL : UBIDI_DEFAULT_LTR;
        ubidi_setPara(bidi.getAlias(), mUnits.data(), mLength, level, nullptr, &status);
        if (U_FAILURE(status))
            return;
        mResult.IsRightToLeft = ubidi_getParaLevel(bidi.getAlias()) % 2 == 1;
        for (int unit = 0; unit < mLength; ++unit)
            mKeys[unit].Level = ubidi_getLevelAt(bidi.getAlias(), unit);
        KeepNumbersInOrder();
    }

    // A number with its sign and percent, and numbers joined by a range, a fraction or a time, read from left to
    // right as one whole, as they are written: inside right-to-left text, and in Arabic digits, which the rules of
    // direction would otherwise turn round about a sign between them.
    void KeepNumbersInOrder()
    {
        for (int begin = 0; begin < mLength;)
        {
            int end = NumberEnd(mUnits, begin);
            if (end == begin)
            {
                ++begin;
                continue;
            }
            for (int joiner = JoinerEnd(mUnits, end); joiner != end;)
            {
                const int next = NumberEnd(mUnits, joiner);
                if (next == joiner)
                    break;
                end = next;
                joiner = JoinerEnd(mUnits, end);
            }
            const int firstDigit =
                static_cast<int>(std::find_if(mUnits.begin() + begin, mUnits.end(), IsDigit) - mUnits.begin());
            const std::uint8_t level = mKeys[firstDigit].Level + (mKeys[firstDigit].Level % 2);
            // A Latin word that leads into the number through a point, "Lv.12", reads with it.
            if (begin >= 2 && mUnits[begin - 1] == u'.' && IsLatinLetter(mUnits[begin - 2]))
                for (--begin; begin > 0 && IsLatinLetter(mUnits[begin - 1]);)
                    --begin;
            for (int unit = begin; unit < end; ++unit)
                mKeys[unit].Level = level;
            begin = end;
        }
    }

    void FindBreaks()
    {
        UBreakIterator* breaker = LineBreaker();
        if (!breaker)
            return;
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(breaker, mUnits.data(), mLength, &status);
        if (U_FAILURE(status))
            return;
        for (int unit = ubrk_next(breaker); unit != UBRK_DONE && unit < mLength; unit = ubrk_next(breaker))
            mCanBreak[unit] = !HoldsTogether(mUnits[unit - 1], mUnits[unit]);
    }

    void ChooseFaces(const Font& font, bool bold)
    {
        FontFace* face = nullptr;
        hb_script_t script = HB_SCRIPT_COMMON;
        for (int unit = 0; unit < mLength;)
        {
            const int first = unit;
            UChar32 character = 0;
            U16_NEXT(mUnits.data(), unit, mLength, character);

            const hb_script_t own = hb_unicode_script(hb_unicode_funcs_get_default(), character);
            const bool joinsPrevious = own == HB_SCRIPT_INHERITED || u_charType(character) == U_FORMAT_CHAR;
            if (!face || !joinsPrevious)
                face = &font.FaceFor(character, bold || mStyles[first].Bold);
            if (own != HB_SCRIPT_COMMON && own != HB_SCRIPT_INHERITED)
                script = own;

            for (int part = first; part < unit; ++part)
                mKeys[part] = {face, script, mKeys[first].Level};
        }
    }

    void ShapeRun(int begin, int end)
    {
        // Optional ligatures would swallow caret positions and colour changes.
        static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                                   HB_FEATURE_GLOBAL_END};
        const RunKey& key = mKeys[begin];
        const bool rightToLeft = key.Level % 2 == 1;
        const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
        hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const std::uint16_t*>(mUnits.data()), mLength, begin,
                            end - begin);
        hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), key.Script);
        hb_shape(key.Face->Shaper(), buffer.get(), &kNoLigatures, 1);
        if (rightToLeft)
            hb_buffer_reverse_clusters(buffer.get());

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        for (unsigned first = 0, next = 1; first < count; ++next)
        {
            if (next < count && infos[next].cluster == infos[first].cluster)
                continue;
            TextCluster& cluster = AddCluster(infos[first].cluster, next < count ? infos[next].cluster : end);
            for (; first < next; ++first)
                AddGlyph(cluster, infos[first].codepoint, positions[first]);
        }
    }

    TextCluster& AddCluster(unsigned begin, unsigned end)
    {
        return mResult.Clusters.emplace_back(TextCluster{.SourceBegin = mOffsets[begin],
                                                         .SourceEnd = mOffsets[end],
                                                         .FirstGlyph = static_cast<int>(mGlyphs.size()),
                                                         .Face = mKeys[begin].Face,
                                                         .Style = mStyles[begin],
                                                         .BidiLevel = mKeys[begin].Level,
                                                         .IsSpace = u_isWhitespace(mUnits[begin]) != 0,
                                                         .CanBreakBefore = mCanBreak[begin]});
    }

    void AddGlyph(TextCluster& cluster, std::uint32_t id, const hb_glyph_position_t& position)
    {
        const float unitsPerEm = cluster.Face->UnitsPerEm();
        const glm::vec2 offset = glm::vec2(position.x_offset, position.y_offset) / unitsPerEm;
        mGlyphs.push_back({id, offset + glm::vec2(cluster.Advance, 0)});
        cluster.Advance += static_cast<float>(position.x_advance) / unitsPerEm;
        ++cluster.GlyphCount;
    }

    std::u16string_view mUnits;
    std::span<const SpanStyle> mStyles;
    std::span<const int> mOffsets;
    int mLength;
    std::vector<RunKey> mKeys;
    std::vector<bool> mCanBreak;
    std::vector<ShapedGlyph>& mGlyphs;
    TextParagraph mResult;
};
} // namespace

ShapedText ShapedText::Shape(std::string_view source, const Font& font, bool readTags, bool bold)
{
    ++sShapeCount;
    StyledText text = RichText::Parse(source, readTags);
    // What a player typed is shown as typed.
    if (readTags)
        WriteNumbers(text.Units);
    ShapedText result;
    for (std::size_t begin = 0; begin <= text.Units.size();)
    {
        const std::size_t end = std::min(text.Units.find(u'\n', begin), text.Units.size());
        ParagraphShaper shaper(text, static_cast<int>(begin), static_cast<int>(end), result.Glyphs);
        result.Paragraphs.push_back(shaper.Shape(font, bold));
        begin = end + 1;
    }
    return result;
}

bool ShapedText::InterfaceIsRightToLeft()
{
    return sInterfaceIsRightToLeft;
}

void ShapedText::SetInterfaceRightToLeft(bool rightToLeft)
{
    sInterfaceIsRightToLeft = rightToLeft;
}

const std::string& ShapedText::InterfaceLocale()
{
    return sInterfaceLocale;
}

void ShapedText::SetInterfaceLocale(std::string_view locale)
{
    sInterfaceLocale = locale;
}

const NumberSigns& NumberSigns::Interface()
{
    return sNumberSigns;
}

std::string NumberSigns::Write(std::string_view text)
{
    icu::UnicodeString converted =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::u16string units(converted.getBuffer(), static_cast<std::size_t>(converted.length()));
    WriteNumbers(units);
    std::string result;
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(result);
}

void NumberSigns::SetInterface(const NumberSigns& signs)
{
    sNumberSigns = signs;
}

int ShapedText::ShapeCount()
{
    return sShapeCount;
}
