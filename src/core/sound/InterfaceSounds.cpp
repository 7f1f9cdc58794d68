/*
 * Turns window opening and closing, pointer presses and animation events into requests to the
 * shared SoundManager. The manager is looked up again at each request, and without one the request
 * is silently dropped.
 */
#include "core/sound/InterfaceSounds.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/SoundSource.h"

REGISTER_COMPONENT(WindowSound);
REGISTER_COMPONENT(ButtonSound);
REGISTER_COMPONENT(InterfaceAnimationSoundPlayer);

namespace
{
// The mute flag is tested here alone, so it silences window sounds but not those of buttons or
// animations. With `isCustom` set and no clip given, nothing plays: `type` is not used as a
// fallback.
void PlayWindowSound(bool isCustom, EffectSoundType type, const std::shared_ptr<SoundClip>& customClip)
{
    const Ref<SoundManager> manager = SoundManager::Instance();
    if (WindowSound::Mute || !manager)
        return;
    if (isCustom)
        manager->PlaySound(customClip, VolumnGroup::Effect);
    else
        manager->PlayUISound(type);
}
} // namespace

void WindowSound::Describe(Members<WindowSound>& m)
{
    m.Optional(NAMED(CustomOpenSound)).Optional(NAMED(OpenSound)).Optional(NAMED(OpenSoundClip));
    m.Optional(NAMED(CustomCloseSound)).Optional(NAMED(CloseSound)).Optional(NAMED(CloseSoundClip));
}

void WindowSound::PlayOpenSound() const
{
    PlayWindowSound(CustomOpenSound, OpenSound, OpenSoundClip);
}

void WindowSound::PlayCloseSound() const
{
    PlayWindowSound(CustomCloseSound, CloseSound, CloseSoundClip);
}

void ButtonSound::Describe(Members<ButtonSound>& m)
{
    m.Optional(NAMED(EffectSound));
}

void ButtonSound::OnPointerDown(const PointerEvent&)
{
    if (const Ref<SoundManager> manager = SoundManager::Instance())
        manager->PlayUISound(EffectSound);
}

void InterfaceAnimationSoundPlayer::Describe(Members<InterfaceAnimationSoundPlayer>& m)
{
    m.Action(NAMED(OnSound));
}

void InterfaceAnimationSoundPlayer::OnCreate()
{
    // Looked up once, on creation. While it is null, OnSound plays nothing.
    mParentWindowBase = GetInParents<SoundingWindow>();
}

void InterfaceAnimationSoundPlayer::OnSound(std::shared_ptr<SoundClip> clip)
{
    if (mParentWindowBase && mParentWindowBase->IsCanvasActive() && SoundManager::Instance())
        SoundManager::Instance()->PlaySound(std::move(clip), VolumnGroup::Effect);
}
