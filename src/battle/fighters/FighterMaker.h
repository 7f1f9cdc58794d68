#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/OpenerSlot.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"

#include <string_view>

struct BaseSoulData;
class FighterBody;
class MonsterController;
class MonsterController_TD;
class Object;
class RemoteController;
class SoulController;

namespace ProtoData
{
struct MonsterProto;
struct SoulProto;
} // namespace ProtoData

// How the rules come by fighters and bodies: the view makes them on models of its templates, and keeps the fallen
// monsters of a scene for later waves. The view fills these as the program loads; a program without the view has
// `HeadlessFighters::Install` fill them.
struct FighterMaker
{
    using MonsterRow = Shared<ProtoData::MonsterProto>;

    // A monster from the battle scene's pool, or a new one; in tower defence, one that walks a path.
    static inline OpenerSlot<Ref<MonsterController>(const MonsterRow& monster, Vec3 position, Quat rotation)> Monster{
        "the monsters' pool"};
    static inline OpenerSlot<Ref<MonsterController_TD>(const MonsterRow& monster, Vec3 position, Quat rotation)>
        PathMonster{"the tower-defence monsters' pool"};
    // Puts a fallen monster back into the scene's pool; false when the scene keeps none, as the story scenes.
    static inline OpenerSlot<bool(MonsterController& monster)> ReturnMonster{"the monsters' pool"};
    static inline OpenerSlot<bool(RemoteController& monster)> ReturnRemote{"the monsters' pool"};
    // The fighters that replay a recording.
    static inline OpenerSlot<Ref<RemoteController>(int monsterId, Vec3 position, Quat rotation)> RemoteMonster{
        "the recorded monsters"};
    static inline OpenerSlot<Ref<RemoteController>(const ProtoData::SoulProto& soul, std::string_view templateName,
                                                   Vec3 position, Quat rotation)>
        RemoteSoul{"the recorded souls"};
    // A soul summoned on the field, set up for the mode.
    static inline OpenerSlot<Ref<SoulController>(const Shared<BaseSoulData>& soul, Vec3 position, Quat rotation,
                                                 Enumerations::StageType stageType)>
        Soul{"the souls' models"};
    // Bodies without a fighter, which a polymorph borrows; with `walksPath`, ones that keep to a tower-defence path.
    static inline OpenerSlot<Ref<FighterBody>(const MonsterRow& monster, Vec3 position, Quat rotation, bool walksPath)>
        MonsterBody{"the monsters' bodies"};
    static inline OpenerSlot<Ref<FighterBody>(const SoulController& model, Vec3 position, Quat rotation,
                                              bool walksPath)>
        SoulBody{"the souls' bodies"};
    // Takes the place of the model's own body with one that walks a tower-defence path.
    static inline OpenerSlot<Ref<FighterBody>(Object& model)> PathBody{"the tower-defence bodies"};
};
