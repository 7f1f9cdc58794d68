#pragma once

#include "core/sound/SoundTypes.h"
#include "core/sound/SoundingWindow.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

// The sounds of a window or a dialog opening and closing.
class WindowSound : public Component
{
public:
    static void Describe(Members<WindowSound>& m);

    void PlayOpenSound() const;
    void PlayCloseSound() const;

    // Silences every window.
    static inline bool Mute = false;

    bool CustomOpenSound = false;
    EffectSoundType OpenSound = EffectSoundType::WindowOpen;
    std::shared_ptr<SoundClip> OpenSoundClip;
    bool CustomCloseSound = false;
    EffectSoundType CloseSound = EffectSoundType::WindowClose;
    std::shared_ptr<SoundClip> CloseSoundClip;
};

// Sounds when the pointer goes down on its object.
class ButtonSound : public Component, public PressHandler
{
public:
    static void Describe(Members<ButtonSound>& m);

    void OnPointerDown(const PointerEvent& event) override;

    EffectSoundType EffectSound = EffectSoundType::Button;
};

// Lets the clips of an animator inside a window play sounds, as long as that window is shown.
class InterfaceAnimationSoundPlayer : public Component
{
public:
    static void Describe(Members<InterfaceAnimationSoundPlayer>& m);

    void OnSound(std::shared_ptr<SoundClip> clip);

protected:
    void OnCreate() override;

private:
    Ref<SoundingWindow> mParentWindowBase;
};
