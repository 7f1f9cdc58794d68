#pragma once

#include "engine/scene/Object.h"

class ScrollView;

// Marks the ends of a sideways row beyond which more lies. A column needs no such sign: its cut-off line already
// says that it goes on, where a row's cut-off card says it less.
class ScrollEdgeHints : public Component
{
public:
    static void Describe(Members<ScrollEdgeHints>& m);

protected:
    void OnStart() override;

private:
    void Show();

    Ref<ScrollView> mScroll;
    Ref<Object> mBefore;
    Ref<Object> mAfter;
};
