/*
 * Steps a button through a ring of states, showing the current one's sprite; the index picks both
 * the sprite and the event of the next tap.
 */
#include "ui/controls/CycleButton.h"

#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(CycleButton);

void CycleButton::ButtonState::Describe(Members<ButtonState>& m)
{
    m.Optional(NAMED(image)).Optional(NAMED(clickedEvent));
}

void CycleButton::Describe(Members<CycleButton>& m)
{
    m.Field(NAMED(targetImage)).Field(NAMED(states)).Optional(NAMED(currentStateIndex));
}

void CycleButton::OnCreate()
{
    Get<Button>()->Clicked.Subscribe(this, &CycleButton::OnClick);
    ShowState();
}

void CycleButton::OnClick()
{
    // Raised before the index moves, so listeners still see the tapped state. With three states,
    // index 2 wraps to 0.
    states.at(currentStateIndex).clickedEvent();
    currentStateIndex = (currentStateIndex + 1) % static_cast<int>(states.size());
    ShowState();
}

void CycleButton::ShowState()
{
    targetImage->SetSprite(states.at(currentStateIndex).image);
}
