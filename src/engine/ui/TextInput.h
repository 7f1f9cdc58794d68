#pragma once

#include "engine/ui/Selectable.h"

class Label;

// A field that the player types in. One field at a time has the keyboard.
class TextInput : public Selectable
{
public:
    static void Describe(Members<TextInput>& m);
    static Ref<TextInput> Focused();

    const std::string& Text() const { return mText; }
    // Drops what could not be typed, and raises `Changed` at once if the rest is a change.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);
    // Shown while the field is empty; may be absent.
    Ref<Label> Placeholder() const { return mPlaceholder; }

    bool IsFocused() const { return Focused() == this; }
    void BeginEditing();
    // Raises `EditEnded`, if it had the keyboard.
    void EndEditing();

    void OnPointerClick(const PointerEvent& event) override;

    Event<std::string> Changed;
    // By Enter, the back key or a touch elsewhere.
    Event<std::string> EditEnded;
    // By Enter only, after `EditEnded`.
    Event<std::string> Submitted;
    // In characters; 0 for no limit.
    int MaxLength = 0;
    bool WholeNumbers = false;
    bool Multiline = false;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool Accepts(char32_t character) const;
    // As much of the text as may join `length` characters.
    std::string Admitted(std::string_view text, int length) const;
    std::size_t BeforeCaret() const;
    std::size_t AfterCaret() const;
    void Insert(std::string_view text);
    void Erase(std::size_t from, std::size_t to);
    void ReadKeys();
    void LetGoOfKeyboard();
    void Show();
    void ShowCaret(int offset);

    std::string mText;
    Ref<Label> mLabel;
    Ref<Label> mPlaceholder;
    // A child of the label.
    Ref<UiRect> mCaret;
    // A byte offset.
    std::size_t mCaretOffset = 0;
    double mCaretMovedAt = 0;
    SubscriptionId mPressWatch = SubscriptionId::None;
};
