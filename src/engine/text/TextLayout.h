#pragma once

#include "engine/text/ShapedText.h"

// How a shaped text is set in a box.
struct TextFormat
{
    float Size = 22;
    bool Wrap = true;
    // From (0, 0) at the bottom left to (1, 1) at the top right. A right-to-left paragraph set to the left stands
    // right.
    glm::vec2 Alignment{0.5f};
    float CharacterSpacing = 0; // Both spacings are in hundredths of an em.
    float LineSpacing = 0;
    // The alignment is mirrored for every paragraph, whatever its direction: a mirrored layout's text.
    bool Mirrored = false;

    bool operator==(const TextFormat&) const = default;
};

// A glyph at its pen position.
struct PlacedGlyph
{
    FontFace* Face = nullptr;
    std::uint32_t Id = 0;
    glm::vec2 Position{};
    float Size = 0;
    SpanStyle Style;
};

// Where a caret stands: the foot of its line, and the line's height.
struct Caret
{
    glm::vec2 Position{};
    float Height = 0;
};

// A shaped text broken into lines and aligned in a box whose bottom left corner is the origin, y up.
class TextLayout
{
public:
    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextFormat& format, glm::vec2 box);

    // The room that the text takes when its lines may be `width` wide.
    static glm::vec2 Measure(const ShapedText& text, const TextFormat& format, float width);

    // The largest size from `minSize` to `maxSize` at which the text fits the box without splitting a word.
    static float FitSize(const ShapedText& text, TextFormat format, glm::vec2 box, float minSize, float maxSize);

    const std::vector<PlacedGlyph>& Glyphs() const { return mGlyphs; }
    int LineCount() const { return mLineCount; }

    // The caret before the character at a byte offset of the source.
    Caret CaretAt(int offset) const;

    // The byte offset whose caret is nearest to a point.
    int OffsetAt(glm::vec2 point) const;

private:
    struct CaretStop
    {
        int Offset;
        bool IsLeading;
        Caret Place;
        int ClusterEdge; // The source offset at the other edge of the stop's cluster.
    };

    void PlaceCluster(const ShapedText& text, const TextCluster& cluster, float size, glm::vec2 pen);

    std::vector<PlacedGlyph> mGlyphs;
    std::vector<CaretStop> mCarets;
    int mLineCount = 0;
};
