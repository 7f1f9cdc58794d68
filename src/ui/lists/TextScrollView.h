#pragma once

#include "ui/lists/RecyclingList.h"

class Label;

// One line of a `TextScrollView`.
class TextListCell : public Recycling::CellOf<std::string>
{
public:
    static void Describe(Members<TextListCell>& m);

    void UpdateContent(const std::string& text) override;

private:
    Ref<Label> mText_Content;
};

// A list of plain strings.
class TextScrollView : public Recycling::RecyclingList<std::string>
{
};
