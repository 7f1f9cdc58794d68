#pragma once

#include "engine/ui/UiComponent.h"

// The plate behind a button's price: its colour and least size follow the kind of button.
class BackColorStatus : public UiComponent
{
public:
    enum class eButtonType
    {
        None,
        Free_Yellow,
        Free_Green,
        noFree_Yellow,
        noFree_Green
    };

    static void Describe(Members<BackColorStatus>& m);

    void SetButtonType(eButtonType type) { SetStatutColor(mType = type); }
    // Applies the look without keeping the type.
    void SetStatutColor(eButtonType type);

private:
    void OnEnable() override { SetStatutColor(mType); }

    eButtonType mType = eButtonType::None;
    Color mCol;
};
ENUM_NAMES(BackColorStatus::eButtonType, None, Free_Yellow, Free_Green, noFree_Yellow, noFree_Green)
