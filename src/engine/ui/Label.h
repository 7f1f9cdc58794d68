#pragma once

#include "engine/text/Lettering.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Graphic.h"

// The id of a translated string. Reading an unknown one from a template is an error.
struct StringId
{
    int Value = 0;
};

template <>
struct TextForm<StringId>
{
    static StringId Parse(std::string_view text);
};

// Draws a text: either a translated string, which follows the language, or a text of its own.
class Label : public Graphic
{
public:
    // How the game's string ids become texts.
    struct StringSource
    {
        bool (*Contains)(int id) = nullptr;
        std::string (*Get)(int id) = nullptr;
    };

    static void Describe(Members<Label>& m);

    static void SetStringSource(StringSource source);
    // Makes every label read its string again, and sets the font of those that have none of their own.
    static void RefreshAll(std::shared_ptr<Font> defaultFont);

    // With its tags.
    std::string Text() const;
    void SetText(std::string text);
    void SetTextId(int id);
    // When off, tags show as they are written; for whatever players type.
    void SetReadsTags(bool readsTags);

    const std::shared_ptr<Font>& GetFont() const { return mFont; }
    void SetFont(std::shared_ptr<Font> font);
    void SetBold(bool bold);
    Lettering GetLettering() const { return {mOutlineWidth, mOutlineColor}; }
    void SetLettering(const Lettering& lettering);
    // Letters shade from the label's colour at their tops into this one at their feet; none for plain letters.
    void SetGradient(std::optional<Color> feet);
    void SetAlignment(Anchor alignment);
    void SetWraps(bool wraps);
    // In hundredths of the font size.
    float CharacterSpacing() const { return mCharacterSpacing; }
    float LineSpacing() const { return mLineSpacing; }
    void SetSpacing(float characters, float lines);

    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);
    // With a minimum size the label is auto-sized: it takes the largest size up to the maximum at which its text fits.
    // The maximum is the font size unless set.
    bool IsAutoSized() const { return mMinFontSize.has_value(); }
    float MinFontSize() const { return mMinFontSize.value_or(mFontSize); }
    float MaxFontSize() const { return mMaxFontSize.value_or(mFontSize); }
    void SetMinFontSize(std::optional<float> size);
    void SetMaxFontSize(float size);

    // Offsets count bytes of `Text`; points are in the rectangle's local space.
    Caret CaretAt(int offset);
    int OffsetAt(Vec2 localPoint);
    int LineCount();

    bool HasNaturalSize() const override { return true; }
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    std::string VisibleText() const override;

protected:
    void BuildMesh(UiMesh& mesh, const Rect& area) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMembersChanged() override;

private:
    struct ShapingInput
    {
        std::string Text;
        std::shared_ptr<Font> Typeface;
        bool ReadsTags = true;
        bool Bold = false;
        bool InterfaceIsRightToLeft = false;
        std::string Locale; // Whose rules break its lines.

        bool operator==(const ShapingInput&) const = default;
        struct Hash
        {
            std::size_t operator()(const ShapingInput& input) const;
        };
    };

    template <class T>
    void Change(T& field, T value);
    ShapingInput CurrentInput() const;
    void Refresh();
    const ShapedText& Shaped();
    TextFormat LargestFormat() const;
    TextLayout LayOut(Vec2 box);

    std::optional<StringId> mTextId;
    std::string mLiteral;
    bool mReadsTags = true;
    std::shared_ptr<Font> mFont;
    bool mBold = false;
    float mFontSize = TextFormat().Size;
    std::optional<float> mMinFontSize;
    std::optional<float> mMaxFontSize;
    Anchor mAlignment;
    bool mWraps = true;
    // In a right-to-left interface its alignment is mirrored, as its layout is.
    bool mMirrors = false;
    float mCharacterSpacing = 0;
    float mLineSpacing = 0;
    float mOutlineWidth = 0;
    Color mOutlineColor = Color::Black();
    std::optional<Color> mGradient;

    std::optional<ShapingInput> mShapedInput;
    // Shared with every label that shows the same text in the same way.
    std::shared_ptr<const ShapedText> mShaped;
};
