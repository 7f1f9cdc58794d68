/*
 * Edits one line or several of UTF-8 text through a label and a caret, for the one field that
 * sFocused names. While a field has the keyboard, OnUpdate reads the keys, shows the result and
 * then raises the events. Typed, pasted and assigned text alike is filtered by Admitted. The caret
 * is a byte offset that must stay on the boundary of a character and within mText, because
 * inserting, erasing and drawing all rely on it.
 */
#include "engine/ui/TextInput.h"

#include "engine/io/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerRouter.h"

REGISTER_COMPONENT(TextInput);

namespace
{
constexpr double kBlinkSeconds = 1;
constexpr char32_t kDeleteCharacter = 0x7F;

Ref<TextInput> sFocused;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuationByte(char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

void TextInput::Describe(Members<TextInput>& m)
{
    m.Base<Selectable>().Optional("value", &TextInput::mText).Optional("maxLength", &TextInput::MaxLength);
    m.Optional("wholeNumbers", &TextInput::WholeNumbers).Optional("multiline", &TextInput::Multiline);
    m.Optional("onChange", &TextInput::Changed).Optional("onEndEdit", &TextInput::EditEnded);
    m.Optional("onSubmit", &TextInput::Submitted).Field("label", &TextInput::mLabel);
    m.Optional("placeholderLabel", &TextInput::mPlaceholder).Field("caret", &TextInput::mCaret);
}

Ref<TextInput> TextInput::Focused()
{
    return sFocused;
}

void TextInput::SetText(std::string_view text)
{
    const std::string before = mText;
    SetTextSilently(text);
    if (mText != before)
        Changed(mText);
}

void TextInput::SetTextSilently(std::string_view text)
{
    // The caret jumps to the end only when the text changes, so assigning the same text again
    // leaves it where the player put it.
    if (std::string admitted = Admitted(text, 0); admitted != mText)
    {
        mText = std::move(admitted);
        mCaretOffset = mText.size();
    }
    Show();
}

void TextInput::BeginEditing()
{
    if (IsFocused() || !IsActiveAndEnabled())
        return;
    // The other field must end while sFocused still names it, or its EndEditing would do nothing.
    if (sFocused)
        sFocused->EndEditing();
    sFocused = this;
    mCaretOffset = mText.size();
    mCaretMovedAt = Time::PreciseUnscaledNow();
    // A press on the field or on something inside it keeps the keyboard; any other press ends the
    // editing.
    mPressWatch = PointerRouter::Instance().Pressed.Subscribe(this, [this](const PointerEvent& event) {
        if (!event.Over || !event.Over->IsInside(Owner()))
            EndEditing();
    });
    Input::Instance().StartTextInput(GetRect().ScreenRect().Min);
    Show();
}

void TextInput::EndEditing()
{
    if (!IsFocused())
        return;
    // The keyboard is given up first, so a listener of EditEnded finds the field without it and
    // may begin editing another.
    LetGoOfKeyboard();
    EditEnded(mText);
}

void TextInput::LetGoOfKeyboard()
{
    sFocused = nullptr;
    PointerRouter::Instance().Pressed.Unsubscribe(mPressWatch);
    Input::Instance().StopTextInput();
    // Show uses both without a check.
    if (mLabel && mCaret)
        Show();
}

void TextInput::OnPointerClick(const PointerEvent& event)
{
    if (!AcceptsInput())
        return;
    if (!IsFocused())
        return BeginEditing();
    // During a composition the label shows more than mText holds, so an offset in the label would
    // not fit the text.
    if (Input::Instance().Composition().empty())
        mCaretOffset =
            std::min<std::size_t>(mLabel->OffsetAt(mLabel->GetRect().ScreenToLocal(event.Position)), mText.size());
    mCaretMovedAt = Time::PreciseUnscaledNow();
}

void TextInput::OnCreate()
{
    // What a player types shows as typed; a count, which holds digits alone, is written in the interface's digits as
    // every other count is.
    mLabel->SetReadsTags(WholeNumbers);
    mLabel->SetWraps(Multiline);
    Show();
}

void TextInput::OnDisable()
{
    Selectable::OnDisable();
    // Lets go of the keyboard without raising EditEnded.
    if (IsFocused())
        LetGoOfKeyboard();
}

void TextInput::OnUpdate()
{
    if (!IsFocused())
        return;
    // Compared over the whole update, so several keys in one frame raise Changed once.
    const std::string before = mText;
    const std::size_t caretBefore = mCaretOffset;
    ReadKeys();
    if (mCaretOffset != caretBefore)
        mCaretMovedAt = Time::PreciseUnscaledNow();
    Show();
    if (mText != before)
        Changed(mText);

    const Input& input = Input::Instance();
    // Enter during a composition does not submit, as it belongs to the input method.
    const bool submits = !Multiline && input.IsKeyPressed(Key::Enter) && input.Composition().empty();
    if (submits || input.IsKeyPressed(Key::Back) || !Interactable)
        EndEditing();
    if (submits)
        Submitted(mText);
}

void TextInput::ReadKeys()
{
    const Input& input = Input::Instance();
    Insert(input.Text());
    // While it composes, the keys belong to the input method.
    if (!input.Composition().empty())
        return;

    // Accepts admits the line break only in a multiline field; elsewhere this inserts nothing.
    if (input.IsKeyTyped(Key::Enter))
        Insert("\n");
    if (input.IsKeyTyped(Key::Paste))
        Insert(Clipboard::Text());
    // Copying comes before the erasing, since a cut needs the text still there. Both take the
    // whole text, as there is no selection.
    if (input.IsKeyTyped(Key::Copy) || input.IsKeyTyped(Key::Cut))
        Clipboard::SetText(mText);
    if (input.IsKeyTyped(Key::Cut))
        Erase(0, mText.size());
    if (input.IsKeyTyped(Key::Backspace))
        Erase(BeforeCaret(), mCaretOffset);
    if (input.IsKeyTyped(Key::Delete))
        Erase(mCaretOffset, AfterCaret());
    if (input.IsKeyTyped(Key::Left))
        mCaretOffset = BeforeCaret();
    if (input.IsKeyTyped(Key::Right))
        mCaretOffset = AfterCaret();
    if (input.IsKeyTyped(Key::Home))
        mCaretOffset = 0;
    if (input.IsKeyTyped(Key::End))
        mCaretOffset = mText.size();
}

bool TextInput::Accepts(char32_t character) const
{
    if (WholeNumbers)
        return character >= '0' && character <= '9';
    return character == '\n' ? Multiline : character >= ' ' && character != kDeleteCharacter;
}

std::string TextInput::Admitted(std::string_view text, int length) const
{
    std::string admitted;
    // The length rises only for accepted characters. With MaxLength 5 and 3 characters present,
    // "a", a tab, "b" and "c" admit "ab".
    for (const char32_t character : Strings::ToCharacters(text))
        if (Accepts(character) && (MaxLength <= 0 || length++ < MaxLength))
            Strings::Append(admitted, character);
    return admitted;
}

std::size_t TextInput::BeforeCaret() const
{
    std::size_t offset = mCaretOffset;
    // Steps back to the first byte of a character: from 2 behind a two-byte one it passes 1 and
    // stops at 0. At the start of the text it stays.
    while (offset > 0 && IsContinuationByte(mText[--offset]))
        ;
    return offset;
}

std::size_t TextInput::AfterCaret() const
{
    std::size_t offset = mCaretOffset;
    if (offset < mText.size())
        Strings::NextCharacter(mText, offset);
    return offset;
}

void TextInput::Insert(std::string_view text)
{
    const std::string admitted = Admitted(text, Strings::Length(mText));
    mText.insert(mCaretOffset, admitted);
    mCaretOffset += admitted.size();
}

void TextInput::Erase(std::size_t from, std::size_t to)
{
    mText.erase(from, to - from);
    mCaretOffset = from;
}

void TextInput::Show()
{
    const std::string composition = IsFocused() ? Input::Instance().Composition() : "";
    // The composition is only shown at the caret; mText does not hold it until the input method
    // delivers it as text.
    const std::string shown = std::string(mText).insert(mCaretOffset, composition);
    mLabel->SetText(shown);
    if (mPlaceholder)
        mPlaceholder->SetEnabled(shown.empty());

    // The caret shows for the first half of each period, counted from its last move, so it is
    // visible while it moves.
    const double blink = std::fmod(Time::PreciseUnscaledNow() - mCaretMovedAt, kBlinkSeconds);
    mCaret->Owner().SetActive(IsFocused() && blink < kBlinkSeconds / 2);
    if (IsFocused())
        ShowCaret(static_cast<int>(mCaretOffset + composition.size()));
    else
        mLabel->GetRect().SetAnchoredPosition(Vec2(0));
}

void TextInput::ShowCaret(int offset)
{
    UiRect& text = mLabel->GetRect();
    const Rect view = text.LocalRect();
    const Caret caret = mLabel->CaretAt(offset);
    mCaret->SetHeight(caret.Height);
    mCaret->Owner().SetLocalPosition({caret.Position + Vec2(0, caret.Height / 2), 0});

    // The text slides just far enough to keep the caret in view.
    const Vec2 least = view.Min - caret.Position;
    const Vec2 most = view.Max - caret.Position - Vec2(mCaret->Width(), caret.Height);
    // With a view from 0 to 100 and a caret 2 wide at 130, most is -32 and the text slides by -32.
    // A caret already in view gives 0. If both limits cannot be met, the start of the caret wins.
    const Vec2 slide = glm::max(glm::min(Vec2(0), most), least);
    text.SetAnchoredPosition({slide.x, Multiline ? slide.y : 0});
}
