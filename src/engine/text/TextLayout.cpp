#include "engine/text/TextLayout.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <tuple>
#include <utility>

namespace
{
// Lines have the same proportions in every script, so a fallback glyph never shifts its neighbours.
constexpr float kLineHeight = 1.2f;
constexpr float kDescent = 0.25f;
// Arabic letters reach further above and below the line than Latin ones: the lines of a wrapped right-to-left
// paragraph stand further apart, in ems.
constexpr float kRightToLeftLineGap = 0.25f;
constexpr float kSpacingUnit = 0.01f;

// A box made exactly as large as its text must not wrap over a rounding error.
constexpr float kTolerance = 0.01f;

struct Line
{
    const TextParagraph* Paragraph = nullptr;
    std::span<const TextCluster> Clusters;
    float Width = 0; // Without the spaces that hang at a wrap.
    float HangingWidth = 0;
    float Size = 0;
    bool SplitsWord = false;
    float GapAbove = 0; // Beyond the format's spacing.
};

float SizeOf(const TextCluster& cluster, const TextFormat& format)
{
    return cluster.Style.Size.value_or(format.Size);
}

float WidthOf(const TextCluster& cluster, const TextFormat& format)
{
    const float spacing = cluster.IsRightToLeft() ? 0 : format.CharacterSpacing; // It would tear joined letters.
    return (cluster.Advance + spacing * kSpacingUnit) * SizeOf(cluster, format);
}

std::size_t CountFitting(std::span<const TextCluster> clusters, const TextFormat& format, float width)
{
    float used = 0;
    std::size_t lastBreak = 0;
    for (std::size_t index = 0; format.Wrap && index < clusters.size(); ++index)
    {
        if (clusters[index].CanBreakBefore)
            lastBreak = index;
        used += WidthOf(clusters[index], format);
        if (index > 0 && !clusters[index].IsSpace && used > width + kTolerance)
            return lastBreak > 0 ? lastBreak : index;
    }
    return clusters.size();
}

Line TakeLine(const TextParagraph& paragraph, std::span<const TextCluster> rest, const TextFormat& format, float width)
{
    Line line{&paragraph, rest.first(CountFitting(rest, format, width))};
    const bool wrapped = line.Clusters.size() < rest.size();
    line.SplitsWord = wrapped && !rest[line.Clusters.size()].CanBreakBefore;
    line.Size = line.Clusters.empty() ? format.Size : 0;
    for (const TextCluster& cluster : line.Clusters)
    {
        line.Size = std::max(line.Size, SizeOf(cluster, format));
        line.HangingWidth += WidthOf(cluster, format);
        if (!cluster.IsSpace || !wrapped)
            line.Width += std::exchange(line.HangingWidth, 0.0f);
    }
    return line;
}

std::vector<Line> BreakLines(const ShapedText& text, const TextFormat& format, float width)
{
    std::vector<Line> lines;
    for (const TextParagraph& paragraph : text.Paragraphs)
    {
        std::span<const TextCluster> rest = paragraph.Clusters;
        bool first = true;
        do
        {
            lines.push_back(TakeLine(paragraph, rest, format, width));
            if (!std::exchange(first, false) && paragraph.IsRightToLeft)
                lines.back().GapAbove = kRightToLeftLineGap * lines.back().Size;
            rest = rest.subspan(lines.back().Clusters.size());
        } while (!rest.empty());
    }
    return lines;
}

float LineGap(const TextFormat& format)
{
    return format.LineSpacing * kSpacingUnit * format.Size;
}

glm::vec2 Extent(const std::vector<Line>& lines, const TextFormat& format)
{
    glm::vec2 extent(0, lines.empty() ? 0 : -LineGap(format));
    for (const Line& line : lines)
        extent = {std::max(extent.x, line.Width), extent.y + line.GapAbove + line.Size * kLineHeight + LineGap(format)};
    return extent;
}

// The indices of a line's clusters from left to right.
std::vector<std::int32_t> VisualOrder(const Line& line)
{
    std::vector<UBiDiLevel> levels;
    for (const TextCluster& cluster : line.Clusters)
        levels.push_back(cluster.BidiLevel);
    for (std::size_t index = levels.size(); index > 0 && line.Clusters[index - 1].IsSpace; --index)
        levels[index - 1] = line.Paragraph->IsRightToLeft;

    std::vector<std::int32_t> order(levels.size());
    ubidi_reorderVisual(levels.data(), static_cast<std::int32_t>(levels.size()), order.data());
    return order;
}
} // namespace

TextLayout::TextLayout(const ShapedText& text, const TextFormat& format, glm::vec2 box)
{
    const std::vector<Line> lines = BreakLines(text, format, box.x);
    mLineCount = static_cast<int>(lines.size());
    const float height = Extent(lines, format).y;
    float top = (box.y - height) * format.Alignment.y + height;
    std::map<const TextParagraph*, float> paragraphWidths;
    for (const Line& line : lines)
        paragraphWidths[line.Paragraph] = std::max(paragraphWidths[line.Paragraph], line.Width);
    for (const Line& line : lines)
    {
        top -= line.GapAbove;
        const float lineHeight = line.Size * kLineHeight;
        const float bottom = top - lineHeight;
        // A paragraph of either direction stands on the side that the layout sets it, beside what the layout sets
        // beside it; a mirrored layout's text turns round with the layout. Inside a wrapped right-to-left paragraph
        // that is not centred each line starts at the right, where it is read from.
        const bool isRightToLeft = line.Paragraph->IsRightToLeft;
        const float alignment = format.Mirrored ? 1 - format.Alignment.x : format.Alignment.x;
        const float block = isRightToLeft && alignment != 0.5f ? paragraphWidths[line.Paragraph] : line.Width;
        float x = (box.x - block) * alignment + (block - line.Width) - (isRightToLeft ? line.HangingWidth : 0);
        if (line.Clusters.empty())
            mCarets.push_back(
                {line.Paragraph->SourceBegin, true, {{x, bottom}, lineHeight}, line.Paragraph->SourceBegin});

        for (const std::int32_t index : VisualOrder(line))
        {
            const TextCluster& cluster = line.Clusters[index];
            PlaceCluster(text, cluster, SizeOf(cluster, format), {x, bottom + line.Size * kDescent});

            Caret leading{{x, bottom}, lineHeight};
            x += WidthOf(cluster, format);
            Caret trailing{{x, bottom}, lineHeight};
            if (cluster.IsRightToLeft())
                std::swap(leading, trailing);
            mCarets.push_back({cluster.SourceBegin, true, leading, cluster.SourceEnd});
            mCarets.push_back({cluster.SourceEnd, false, trailing, cluster.SourceBegin});
        }
        top = bottom - LineGap(format);
    }
}

void TextLayout::PlaceCluster(const ShapedText& text, const TextCluster& cluster, float size, glm::vec2 pen)
{
    if (cluster.IsSpace)
        return;
    for (const ShapedGlyph& glyph : std::span(text.Glyphs).subspan(cluster.FirstGlyph, cluster.GlyphCount))
        mGlyphs.push_back({cluster.Face, glyph.Id, pen + glyph.Offset * size, size, cluster.Style});
}

glm::vec2 TextLayout::Measure(const ShapedText& text, const TextFormat& format, float width)
{
    return Extent(BreakLines(text, format, width), format);
}

float TextLayout::FitSize(const ShapedText& text, TextFormat format, glm::vec2 box, float minSize, float maxSize)
{
    for (format.Size = maxSize; format.Size > minSize; format.Size -= 1)
    {
        const std::vector<Line> lines = BreakLines(text, format, box.x);
        const glm::vec2 extent = Extent(lines, format);
        if (extent.x <= box.x + kTolerance && extent.y <= box.y + kTolerance &&
            std::ranges::none_of(lines, &Line::SplitsWord))
            return format.Size;
    }
    return std::min(minSize, maxSize);
}

Caret TextLayout::CaretAt(int offset) const
{
    // An offset inside a cluster, as that of a Thai vowel written after its letter's marks, takes a caret of its own
    // cluster: the next cluster's leading caret lies as near, but may stand at the start of the next line.
    const auto nearest = std::ranges::min_element(mCarets, {}, [offset](const CaretStop& stop) {
        const bool inside =
            std::min(stop.Offset, stop.ClusterEdge) < offset && offset < std::max(stop.Offset, stop.ClusterEdge);
        return std::tuple(std::abs(stop.Offset - offset), !inside, !stop.IsLeading);
    });
    return nearest == mCarets.end() ? Caret{} : nearest->Place;
}

int TextLayout::OffsetAt(glm::vec2 point) const
{
    const auto nearest = std::ranges::min_element(mCarets, {}, [point](const CaretStop& stop) {
        const glm::vec2 away = stop.Place.Position + glm::vec2(0, stop.Place.Height / 2) - point;
        return std::pair(std::abs(away.y), std::abs(away.x));
    });
    return nearest == mCarets.end() ? 0 : nearest->Offset;
}
