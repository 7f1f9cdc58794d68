#include "engine/text/ShapedText.h"

#include "engine/text/FontFace.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace
{
int sShapeCount = 0;
bool sInterfaceIsRightToLeft = false;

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

    void FindDirections()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::LocalUBiDiPointer bidi(ubidi_open());
        const UBiDiLevel level = sInterfaceIsRightToLeft && HasRightToLeftLetter() ? UBIDI_RTL : UBIDI_DEFAULT_LTR;
        ubidi_setPara(bidi.getAlias(), mUnits.data(), mLength, level, nullptr, &status);
        if (U_FAILURE(status))
            return;
        mResult.IsRightToLeft = ubidi_getParaLevel(bidi.getAlias()) % 2 == 1;
        for (int unit = 0; unit < mLength; ++unit)
            mKeys[unit].Level = ubidi_getLevelAt(bidi.getAlias(), unit);
    }

    void FindBreaks()
    {
        UErrorCode status = U_ZERO_ERROR;
        static const icu::LocalUBreakIteratorPointer breaker(ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
        if (breaker.isNull())
            return;
        ubrk_setText(breaker.getAlias(), mUnits.data(), mLength, &status);
        for (int unit = ubrk_next(breaker.getAlias()); unit != UBRK_DONE && unit < mLength;
             unit = ubrk_next(breaker.getAlias()))
            mCanBreak[unit] = !IsHangul(mUnits[unit - 1]) || !IsHangul(mUnits[unit]); // Korean words stay whole.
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
    const StyledText text = RichText::Parse(source, readTags);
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

int ShapedText::ShapeCount()
{
    return sShapeCount;
}
