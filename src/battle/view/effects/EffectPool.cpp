/*
 * Lends out effect instances by template and takes them back for reuse. GetPooledEffect takes an
 * idle instance or makes one, places it and switches it on; ReturnToEffectPool switches it off and
 * parks it under an inactive root that is made on demand. Unloading a scene drops the lists and
 * the root together.
 */
#include "battle/view/effects/EffectPool.h"

#include "core/storage/StoredRecords.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"

namespace EffectPool
{
namespace
{
// Oldest first.
std::unordered_map<std::shared_ptr<Template>, std::deque<Ref<Object>>> sEffectPool;
Ref<Object> sEffectPoolRoot;

const SubscriptionId kClearOnUnload = Scenes::Unloaded().Subscribe(ClearEffectPool);

Object& Root()
{
    if (!sEffectPoolRoot)
    {
        sEffectPoolRoot = Object::Create("EffectPool");
        sEffectPoolRoot->SetActive(false);
    }
    return *sEffectPoolRoot;
}

// It is still inactive, so that its particles and sounds begin only where it is put.
Ref<Object> Take(const std::shared_ptr<Template>& effect)
{
    // An idle instance may have been destroyed meanwhile, so empty references are dropped until a
    // live one turns up.
    for (std::deque<Ref<Object>>& idle = sEffectPool[effect]; !idle.empty();)
    {
        const Ref<Object> instance = idle.front();
        idle.pop_front();
        if (instance)
            return instance;
    }
    const Ref<Object> instance = effect->Instantiate(Root());
    // Its own flag must be off too, or leaving the inactive root would start it before it is
    // placed.
    instance->SetActive(false);
    return instance;
}
} // namespace

Ref<Object> GetPooledEffect(const std::shared_ptr<Template>& effect, Vec3 position, Quat rotation, Ref<Object> parent)
{
    const Ref<Object> instance = Take(effect);
    instance->SetParent(std::move(parent));
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    // Undoes whatever scale the last use or the change of parent left.
    instance->SetLocalScale(effect->Prototype().LocalScale());
    if (const Ref<SoundSource> source = instance->Get<SoundSource>())
        source->SetVolume(BattleVolume());
    instance->SetActive(true);
    return instance;
}

void ReturnToEffectPool(const std::shared_ptr<Template>& effect, Object& instance)
{
    instance.SetActive(false);
    instance.SetParent(Root());
    instance.SetLayerRecursively(Layers::kDefault);
    sEffectPool[effect].push_back(instance);
}

void ClearEffectPool()
{
    sEffectPool.clear();
    // The reference is emptied along with the lists, so that Root makes a new object on the next
    // request.
    if (const Ref<Object> root = std::exchange(sEffectPoolRoot, nullptr))
        root->Destroy();
}

float BattleVolume()
{
    const OptionSaveData& options = StoredRecords::Instance().OptionSave;
    const bool isOn = !options.SoundMutePushEnabled && ValueOr(options.SoundToggles, VolumnGroup::Battle);
    return isOn ? ValueOr(options.SoundVolumnes, VolumnGroup::Battle) : 0;
}
} // namespace EffectPool
