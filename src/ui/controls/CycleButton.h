#pragma once

#include "engine/scene/Object.h"

class Image;
struct Sprite;

// Beside a button: each tap raises the current state's event and moves on to the next state.
class CycleButton : public Component
{
public:
    struct ButtonState
    {
        static void Describe(Members<ButtonState>& m);

        std::shared_ptr<Sprite> image;
        Event<> clickedEvent;
    };

    static void Describe(Members<CycleButton>& m);

    void OnClick();

    std::vector<ButtonState> states;
    int currentStateIndex = 0;

private:
    void OnCreate() override;
    void ShowState();

    Ref<Image> targetImage;
};
