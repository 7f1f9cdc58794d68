/*
 * Chooses a battle's background music; loading the named clip is also the test for it, so a null
 * result selects the standard battle track.
 */
#include "battle/flows/BattleModes.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/SoundClip.h"

void BattleModes::PlayBattleMusic(const std::string& clipName)
{
    if (auto clip = BundleManager::LoadFromAssetBundle<SoundClip>(BundleNames::Stage_Bgm, clipName))
        SoundManager::Instance()->PlayBgSound(std::move(clip));
    else
        SoundManager::Instance()->PlayBgSound(BgmSoundType::Battle);
}
