#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

class Toggle;
class TweenComponent;
struct Sprite;

// Beside a toggle: switches objects and recolours texts when it changes, and not before.
class ToggleUIButton : public Component
{
public:
    struct TextData
    {
        static void Describe(Members<TextData>& m);

        std::vector<Ref<Graphic>> textArr;
        Color onColor;
        Color offColor;
    };

    static void Describe(Members<ToggleUIButton>& m);

    void OnChangeValue(bool isOn);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Object>> On;
    std::vector<Ref<Object>> Off;
    std::vector<TextData> texts;
    // Shown while this component is enabled.
    std::vector<Ref<Object>> syncObjects;
};

// Gives its graphic another look while the nearest toggle is on. The template's look is the one for off.
class ToggledLook : public Component
{
public:
    virtual void ToggleValue(bool isOn) = 0;

protected:
    void OnCreate() override;
    virtual void RememberOffLook() = 0;

    Ref<Toggle> toggle;
};

class ToggledColor : public ToggledLook
{
public:
    static void Describe(Members<ToggledColor>& m);

    void ToggleValue(bool isOn) override { Get<Graphic>()->SetColor(isOn ? ToggleOnColor : mOffColor); }

private:
    void RememberOffLook() override { mOffColor = Get<Graphic>()->GetColor(); }

    Color ToggleOnColor;
    Color mOffColor;
};

// A state without a sprite draws nothing.
class ToggledImage : public ToggledLook
{
public:
    static void Describe(Members<ToggledImage>& m);

    void ToggleValue(bool isOn) override;

private:
    void RememberOffLook() override;

    std::shared_ptr<Sprite> ToggleOnSprite;
    std::shared_ptr<Sprite> mOffSprite;
};

class ToggledMaterial : public ToggledLook
{
public:
    static void Describe(Members<ToggledMaterial>& m);

    void ToggleValue(bool isOn) override;

private:
    void RememberOffLook() override { mOffMaterial = Get<Graphic>()->Material; }

    UiMaterial ToggleOnMaterial = UiMaterial::Default;
    UiMaterial mOffMaterial = UiMaterial::Default;
    Ref<Object> mObj_Effect;
};

// Enables one of two self-starting tweens; bind a toggle's change to `ToggleValueChanged`.
class AnimationToggle : public Component
{
public:
    static void Describe(Members<AnimationToggle>& m);

    void ToggleValueChanged(bool isOn);

private:
    Ref<TweenComponent> onAnim;
    Ref<TweenComponent> offAnim;
};
