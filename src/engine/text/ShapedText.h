#pragma once

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

// A glyph of a cluster; the offset is from the cluster's left edge on the baseline, in ems.
struct ShapedGlyph
{
    std::uint32_t Id = 0;
    glm::vec2 Offset{};
};

// The smallest piece of text that is never split: a letter with its marks, or a ligature.
struct TextCluster
{
    int SourceBegin = 0; // Byte offsets into the source text.
    int SourceEnd = 0;
    int FirstGlyph = 0;
    int GlyphCount = 0;
    FontFace* Face = nullptr;
    SpanStyle Style;
    float Advance = 0;          // In ems.
    std::uint8_t BidiLevel = 0; // Odd levels run from right to left.
    bool IsSpace = false;
    bool CanBreakBefore = false;

    bool IsRightToLeft() const { return BidiLevel % 2 == 1; }
};

// The clusters between two line feeds, in reading order.
struct TextParagraph
{
    int SourceBegin = 0;
    bool IsRightToLeft = false;
    std::vector<TextCluster> Clusters;
};

// A text turned into glyphs. It holds for every size and width, so resizing a label never shapes again.
struct ShapedText
{
    std::vector<TextParagraph> Paragraphs;
    std::vector<ShapedGlyph> Glyphs;

    static ShapedText Shape(std::string_view source, const Font& font, bool readTags = true, bool bold = false);

    // Whether the interface reads from right to left. There a paragraph with any right-to-left letter runs from
    // right to left even when it starts with a Latin name or a number; elsewhere its first strong letter decides.
    static bool InterfaceIsRightToLeft();
    static void SetInterfaceRightToLeft(bool rightToLeft);

    // The ICU locale of the interface's language, whose rules break lines: "ja@lw=phrase" keeps Japanese phrases
    // whole. The root locale's rules when empty.
    static const std::string& InterfaceLocale();
    static void SetInterfaceLocale(std::string_view locale);

    // How many texts have been shaped in this run.
    static int ShapeCount();
};
