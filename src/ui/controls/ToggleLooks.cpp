/*
 * Changes looks along with a toggle. The ToggledLook family saves the look its graphic starts
 * with, subscribes to the toggle and applies the current state at once. ToggleUIButton waits for
 * the next change, and AnimationToggle finds no toggle itself but relies on a bound action.
 */
#include "ui/controls/ToggleLooks.h"

#include "engine/anim/TweenPlayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/parts/ObjectRows.h"

REGISTER_COMPONENT(ToggleUIButton);
REGISTER_COMPONENT(ToggledColor);
REGISTER_COMPONENT(ToggledImage);
REGISTER_COMPONENT(ToggledMaterial);
REGISTER_COMPONENT(AnimationToggle);

void ToggleUIButton::TextData::Describe(Members<TextData>& m)
{
    m.Optional(NAMED(textArr)).Optional(NAMED(onColor)).Optional(NAMED(offColor));
}

void ToggleUIButton::Describe(Members<ToggleUIButton>& m)
{
    m.Optional(NAMED(On)).Optional(NAMED(Off)).Optional(NAMED(texts)).Optional(NAMED(syncObjects));
}

void ToggleUIButton::OnCreate()
{
    if (const Ref<Toggle> toggle = Get<Toggle>())
        toggle->Changed.Subscribe(this, &ToggleUIButton::OnChangeValue);
}

void ToggleUIButton::OnEnable()
{
    // These objects follow the enabled state of this component, whether the toggle is on or off.
    InterfaceUtility::SetActive(syncObjects, true);
}

void ToggleUIButton::OnDisable()
{
    InterfaceUtility::SetActive(syncObjects, false);
}

void ToggleUIButton::OnChangeValue(bool isOn)
{
    InterfaceUtility::SetActive(On, isOn);
    InterfaceUtility::SetActive(Off, !isOn);
    for (const TextData& group : texts)
    {
        for (const Ref<Graphic>& text : group.textArr)
        {
            if (text)
                text->SetColor(isOn ? group.onColor : group.offColor);
        }
    }
}

void ToggledLook::OnCreate()
{
    // A toggle that is already set is kept; the search through the parents is only the fallback.
    if (!toggle)
        toggle = GetInParents<Toggle>();
    if (!toggle)
        return;
    // Has to come before the first ToggleValue: with the toggle already on, the look for on would
    // otherwise be saved as the one for off.
    RememberOffLook();
    toggle->Changed.Subscribe(this, &ToggledLook::ToggleValue);
    ToggleValue(toggle->IsOn());
}

void ToggledColor::Describe(Members<ToggledColor>& m)
{
    m.Optional(NAMED(toggle)).Optional(NAMED(ToggleOnColor));
}

void ToggledImage::Describe(Members<ToggledImage>& m)
{
    m.Optional(NAMED(ToggleOnSprite));
}

void ToggledImage::RememberOffLook()
{
    mOffSprite = Get<Image>()->GetSprite();
}

void ToggledImage::ToggleValue(bool isOn)
{
    const Ref<Image> image = Get<Image>();
    image->SetSprite(isOn ? ToggleOnSprite : mOffSprite);
    // Judged by the sprite just set, so an image disabled in an empty state comes back with the
    // next state that has one.
    image->SetEnabled(image->GetSprite() != nullptr);
}

void ToggledMaterial::Describe(Members<ToggledMaterial>& m)
{
    m.Optional(NAMED(ToggleOnMaterial)).Optional(NAMED(mObj_Effect));
}

void ToggledMaterial::ToggleValue(bool isOn)
{
    Get<Graphic>()->Material = isOn ? ToggleOnMaterial : mOffMaterial;
    if (mObj_Effect)
        mObj_Effect->SetActive(isOn);
}

void AnimationToggle::Describe(Members<AnimationToggle>& m)
{
    m.Field(NAMED(onAnim)).Field(NAMED(offAnim)).Action(NAMED(ToggleValueChanged));
}

// The outgoing tween is disabled before the other is enabled, so they don't overlap during the
// switch.
void AnimationToggle::ToggleValueChanged(bool isOn)
{
    (isOn ? offAnim : onAnim)->SetEnabled(false);
    (isOn ? onAnim : offAnim)->SetEnabled(true);
}
