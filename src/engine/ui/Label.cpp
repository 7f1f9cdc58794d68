/*
 * Turns a string id or a literal into glyph polygons in three stages: the text is shaped, the
 * shaped text is laid out in a box, and the layout is drawn from the glyph atlas. Shaping is
 * cached, both in the label and in a table that labels share, while a layout is made afresh for
 * each question or mesh. Changes pass through Refresh, which merely drops an outdated shaped text;
 * Shaped makes the next one on demand. Enabled labels stand in a set, through which RefreshAll
 * reaches them.
 */
#include "engine/ui/Label.h"

#include "engine/runtime/Strings.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/NumberSigns.h"

#include <unordered_map>
#include <unordered_set>

REGISTER_COMPONENT(Label);

namespace
{
constexpr float kItalicSlant = 0.2f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

constinit Label::StringSource sStrings;
constinit std::shared_ptr<Font> sDefaultFont;
NumberSigns sRefreshedNumbers;

// The texts shaped lately, so that the labels of a list's cells, which often show the same words, shape them once.
// The key holds the font, whose address therefore stands for it; the labels keep what they use when it is emptied.
constexpr std::size_t kMostShapedTexts = 2048;

// The set is never destroyed, so a label that is disabled while the program's statics are torn
// down can still leave it.
std::unordered_set<Label*>& EnabledLabels()
{
    static auto& labels = *new std::unordered_set<Label*>;
    return labels;
}

Color FromRgba(std::uint32_t rgba)
{
    // Red is in the highest byte and alpha in the lowest: 0xFF8000FF gives 255, 128, 0 and 255.
    return Color::FromBytes(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF);
}

// Adds the glyph at the pixel size it is shown in, with its pen on a whole pixel.
void AddGlyph(UiMesh& mesh, const PlacedGlyph& glyph, Vec2 origin, float outline, Color tint,
              std::optional<Color> feet = std::nullopt)
{
    const float scale = mesh.PixelsPerUnit();
    // Size 24 at 1.5 pixels per unit asks the atlas for 36 pixels. The lower bound keeps a tiny
    // label from asking for size 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(glyph.Size * scale)));
    const AtlasGlyph picture = GlyphAtlas::Instance().Get(*glyph.Face, glyph.Id, pixelSize, outline * scale);
    if (!picture.Page)
        return;

    // Rounding happens in pixels, and the division by the scale below turns the corners back into
    // units.
    const Vec2 pen = glm::round((origin + glyph.Position) * scale);
    const auto corner = [&](Vec2 which) {
        Vec2 pixel = glm::mix(picture.Pixels.Min, picture.Pixels.Max, which);
        // The height is still relative to the pen here, so a corner 10 pixels above it moves 2 to
        // the right and one below it moves to the left.
        pixel.x += glyph.Style.Italic ? pixel.y * kItalicSlant : 0;
        // The feet take the tint's alpha on top of their own, so that a gradient fades along with
        // its letter.
        const Color shade = feet && which.y == 0 ? *feet * Color::White().WithAlpha(tint.A) : tint;
        return UiVertex{(pen + pixel) / scale, glm::mix(picture.Uv.Min, picture.Uv.Max, which), shade};
    };
    mesh.Use(picture.Page);
    mesh.AddPolygon(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}
} // namespace

StringId TextForm<StringId>::Parse(std::string_view text)
{
    const std::optional<int> id = Strings::TryParse<int>(text);
    if (!id)
        throw std::invalid_argument(fmt::format("\"{}\" is not a string id; plain text goes in literal", text));
    // Until a source is set there is nothing to check against, and any whole number passes.
    if (sStrings.Contains && !sStrings.Contains(*id))
        throw std::invalid_argument(fmt::format("there is no string {}", *id));
    return {*id};
}

void Label::Describe(Members<Label>& m)
{
    m.Base<Graphic>()
        .Optional("text", &Label::mTextId)
        .Optional("literal", &Label::mLiteral)
        .Optional("tags", &Label::mReadsTags)
        .Optional("bold", &Label::mBold)
        .Optional("fontSize", &Label::mFontSize)
        .Optional("minFontSize", &Label::mMinFontSize)
        .Optional("maxFontSize", &Label::mMaxFontSize)
        .Optional("align", &Label::mAlignment)
        .Optional("wrap", &Label::mWraps)
        .Optional("mirrors", &Label::mMirrors)
        .Optional("characterSpacing", &Label::mCharacterSpacing)
        .Optional("lineSpacing", &Label::mLineSpacing)
        .Optional("outline", &Label::mOutlineWidth)
        .Optional("outlineColor", &Label::mOutlineColor)
        .Optional("gradient", &Label::mGradient);
}

void Label::SetStringSource(StringSource source)
{
    sStrings = source;
}

void Label::RefreshAll(std::shared_ptr<Font> defaultFont)
{
    sDefaultFont = std::move(defaultFont);
    // Two languages may share a font and direction but not their digits.
    const bool numbersChanged = std::exchange(sRefreshedNumbers, NumberSigns::Interface()) != sRefreshedNumbers;
    for (Label* label : EnabledLabels())
    {
        // The digits are no part of the shaping input, so Refresh alone would find the label up to
        // date and keep the old ones.
        if (numbersChanged && label->mShapedInput)
        {
            label->mShapedInput.reset();
            label->InvalidateLayout();
        }
        label->Refresh();
    }
}

std::string Label::Text() const
{
    // An id wins over the literal, which is why SetText has to clear it while SetTextId may leave
    // the literal as it is.
    if (!mTextId)
        return mLiteral;
    return sStrings.Get ? sStrings.Get(mTextId->Value) : std::to_string(mTextId->Value);
}

std::string Label::VisibleText() const
{
    return mReadsTags ? RichText::Strip(Text()) : Text();
}

void Label::SetText(std::string text)
{
    mTextId.reset();
    mLiteral = std::move(text);
    Refresh();
}

void Label::SetTextId(int id)
{
    mTextId = StringId{id};
    Refresh();
}

// The exchange hands back the old value, so setting a field to what it already holds goes no
// further than the comparison.
template <class T>
void Label::Change(T& field, T value)
{
    if (std::exchange(field, value) != value)
        OnMembersChanged();
}

void Label::SetReadsTags(bool readsTags)
{
    Change(mReadsTags, readsTags);
}

void Label::SetFont(std::shared_ptr<Font> font)
{
    Change(mFont, std::move(font));
}

void Label::SetBold(bool bold)
{
    Change(mBold, bold);
}

void Label::SetLettering(const Lettering& lettering)
{
    Change(mOutlineWidth, lettering.OutlineWidth);
    Change(mOutlineColor, lettering.OutlineColor);
}

void Label::SetGradient(std::optional<Color> feet)
{
    Change(mGradient, feet);
}

void Label::SetAlignment(Anchor alignment)
{
    mAlignment = alignment;
    // Alignment affects neither the shaped text nor the measured size, and is read again when the
    // mesh is built, so the layout can stay.
    InvalidateMesh();
}

void Label::SetWraps(bool wraps)
{
    Change(mWraps, wraps);
}

void Label::SetSpacing(float characters, float lines)
{
    Change(mCharacterSpacing, characters);
    Change(mLineSpacing, lines);
}

void Label::SetFontSize(float size)
{
    Change(mFontSize, size);
}

void Label::SetMinFontSize(std::optional<float> size)
{
    Change(mMinFontSize, size);
}

void Label::SetMaxFontSize(float size)
{
    Change(mMaxFontSize, std::optional(size));
}

Caret Label::CaretAt(int offset)
{
    const Rect area = GetRect().LocalRect();
    // A layout counts from the lower left corner of its box, so the area's corner is added here
    // and taken off again in OffsetAt.
    Caret caret = LayOut(area.Size()).CaretAt(offset);
    caret.Position += area.Min;
    return caret;
}

int Label::OffsetAt(Vec2 localPoint)
{
    const Rect area = GetRect().LocalRect();
    return LayOut(area.Size()).OffsetAt(localPoint - area.Min);
}

int Label::LineCount()
{
    return LayOut(GetRect().LocalRect().Size()).LineCount();
}

float Label::PreferredWidth()
{
    // Without a bound no line wraps for want of room. The result is rounded up, 100.2 to 101,
    // because a box even slightly narrower than the text could push its last word onto another
    // line.
    return std::ceil(TextLayout::Measure(Shaped(), LargestFormat(), kUnbounded).x);
}

float Label::PreferredHeight(float width)
{
    TextFormat format = LargestFormat();
    // A wrapping label that shrinks rather than split a word is as tall as the lines it is drawn in, not as the split
    // lines of its largest size.
    if (IsAutoSized() && mWraps)
        format.Size = TextLayout::FitSize(Shaped(), format, {width, kUnbounded}, MinFontSize(), MaxFontSize());
    return std::ceil(TextLayout::Measure(Shaped(), format, width).y);
}

void Label::BuildMesh(UiMesh& mesh, const Rect& area)
{
    const TextLayout layout = LayOut(area.Size());
    // A colour from the glyph's own style wins over the label's. Its alpha also scales the
    // outline's: 0.5 on an outline of 0.8 leaves 0.4.
    const auto tintOf = [this](const PlacedGlyph& glyph) {
        return glyph.Style.Rgba ? FromRgba(*glyph.Style.Rgba) : OpaqueColor();
    };

    // Every outline lies behind every letter.
    if (mOutlineWidth > 0)
        for (const PlacedGlyph& glyph : layout.Glyphs())
            AddGlyph(mesh, glyph, area.Min, mOutlineWidth, mOutlineColor.WithAlpha(mOutlineColor.A * tintOf(glyph).A));
    for (const PlacedGlyph& glyph : layout.Glyphs())
        AddGlyph(mesh, glyph, area.Min, 0, tintOf(glyph), mGradient);
}

void Label::OnEnable()
{
    Graphic::OnEnable();
    EnabledLabels().insert(this);
    // RefreshAll passes over disabled labels, so the text, font and direction are compared again
    // here.
    Refresh();
}

void Label::OnDisable()
{
    Graphic::OnDisable();
    // The set holds bare pointers, so a label must leave it before it is gone.
    EnabledLabels().erase(this);
}

void Label::OnMembersChanged()
{
    Graphic::OnMembersChanged();
    Refresh();
}

// Whatever shaping depends on belongs in here, or a change to it would go unnoticed and labels
// would share the wrong shaped text; the digits are handled apart. Since the default font is
// filled in, replacing it outdates just the labels without their own.
Label::ShapingInput Label::CurrentInput() const
{
    return {Text(), mFont ? mFont : sDefaultFont,         mReadsTags,
            mBold,  ShapedText::InterfaceIsRightToLeft(), ShapedText::InterfaceLocale()};
}

// Drops the shaped text if it is out of date; shaping waits until somebody measures or draws the label.
void Label::Refresh()
{
    // An empty input means that nothing is shaped at present, so there is nothing to drop. The
    // input alone tells whether mShaped may be used; the old shaped text stays there until Shaped
    // replaces it.
    if (!mShapedInput || *mShapedInput == CurrentInput())
        return;
    mShapedInput.reset();
    InvalidateLayout();
}

std::size_t Label::ShapingInput::Hash::operator()(const ShapingInput& input) const
{
    // The three flags take a bit each, so tags and bold together give 3. Collisions do no harm, as
    // the table still compares whole inputs.
    const std::size_t flags = (input.ReadsTags ? 1 : 0) | (input.Bold ? 2 : 0) | (input.InterfaceIsRightToLeft ? 4 : 0);
    return std::hash<std::string>()(input.Text) ^ std::hash<const Font*>()(input.Typeface.get()) * 31 ^
           std::hash<std::string>()(input.Locale) * 7 ^ flags;
}

const ShapedText& Label::Shaped()
{
    if (!mShapedInput)
    {
        static auto& recent =
            *new std::unordered_map<ShapingInput, std::shared_ptr<const ShapedText>, ShapingInput::Hash>;
        // The key leaves out the digits, so a change of them has to empty the whole table.
        static NumberSigns recentNumbers;
        if (std::exchange(recentNumbers, NumberSigns::Interface()) != recentNumbers)
            recent.clear();
        ShapingInput input = CurrentInput();
        if (const auto found = recent.find(input); found != recent.end())
            mShaped = found->second;
        else
        {
            if (recent.size() >= kMostShapedTexts)
                recent.clear();
            mShaped = std::make_shared<const ShapedText>(
                ShapedText::Shape(input.Text, input.Typeface ? *input.Typeface : Font(), input.ReadsTags, input.Bold));
            recent.emplace(input, mShaped);
        }
        // The table has copied the input by now; moving it any earlier would store an empty key.
        mShapedInput = std::move(input);
    }
    return *mShaped;
}

TextFormat Label::LargestFormat() const
{
    return {
        IsAutoSized() ? MaxFontSize() : mFontSize,       mWraps, mAlignment.Middle(), mCharacterSpacing, mLineSpacing,
        mMirrors && ShapedText::InterfaceIsRightToLeft()};
}

TextLayout Label::LayOut(Vec2 box)
{
    TextFormat format = LargestFormat();
    // Fitting starts from the format with the maximum size and lowers nothing but the size. It
    // uses the box's height as well as its width, whereas PreferredHeight leaves the height open
    // because that is what it is looking for.
    if (IsAutoSized())
        format.Size = TextLayout::FitSize(Shaped(), format, box, MinFontSize(), MaxFontSize());
    return TextLayout(Shaped(), format, box);
}
