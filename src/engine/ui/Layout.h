#pragma once

#include "engine/ui/UiComponent.h"

// Places the object's children, except those that ignore layouts. Disabling it hands them back to their anchors.
class Layout : public UiComponent
{
public:
    static void Describe(Members<Layout>& m);

    const Insets& Padding() const { return mPadding; }
    void SetPadding(const Insets& padding);
    Vec2 Gap() const { return mGap; }
    void SetGap(Vec2 gap);
    // Where the children gather, from (0, 0) at the bottom left to (1, 1).
    Vec2 Alignment() const { return mAlign.Middle(); }
    void SetAlignment(Vec2 alignment);

    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight(float width) = 0;
    virtual void Arrange(const Rect& area) = 0;

protected:
    explicit Layout(Vec2 alignment) : mAlign{alignment, alignment} {}

    std::vector<UiRect*> Items() const;

private:
    Insets mPadding;
    Vec2 mGap{0};
    Anchor mAlign;
};
