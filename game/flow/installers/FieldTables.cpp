/*
 * Publishes field tables for the flow installers and a few types they work with, by running one
 * block of builder chains under a single key. A chain names a C++ type, its registered name and
 * the "WildWeave" string, adds any fields and ends in Register(). Fields are given as member
 * pointers, as getter and setter pairs or as a setter alone, and struct-valued ones also pass a
 * codec. A struct's table is registered ahead of the installer that holds it. The quoted names are
 * plain strings the compiler does not check against the members, so renaming a member in C++
 * leaves its string unchanged.
 */
#include "game/flow/installers/FieldTables.h"

#include "engine/animation/Animator.h"
#include "engine/dungeon/DungeonFieldTables.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/installers/injection/AnimatorInstaller.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/injection/BehaviourTreeAutoInjector.h"
#include "game/flow/installers/injection/SharedMaterialsInstaller.h"
#include "game/flow/installers/injection/StateMachineAutoInjector.h"
#include "game/flow/installers/rig/LocomotionInstaller.h"
#include "game/flow/installers/rig/ReachAssistDesktopInstaller.h"
#include "game/flow/installers/rig/ReachAssistInstaller.h"
#include "game/flow/installers/rig/SmoothMovementInputHandler.h"
#include "game/flow/installers/rig/UserCollisionDamageInstaller.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/installers/services/BonewickAudioSettingsInstaller.h"
#include "game/flow/installers/services/DungeonInstaller.h"
#include "game/flow/installers/services/DungeonPrefabInstantiator.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/services/ObjectDespawnerInstaller.h"
#include "game/flow/installers/services/RandomDungeonInstaller.h"
#include "packages/input/actions/InputSourceCodec.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"

namespace Verrin::WildWeave {

void RegisterFlowInstallersFieldTables() {
    // The string is the guard's key: a repeated call finds it taken and skips the block, so no
    // table is registered twice. A new table belongs inside the lambda, because code placed
    // outside it would run again at every call.
    Engine::FieldTables::RegisterOnce("WildWeave.Flow.Installers", [] {
        // No field is listed: the hook id and the looked-up context this component works with are
        // made at run time and are not data to be filled in from a table.
        Engine::FieldTableBuilder<AutoAddChildInstallers>("Verrin.WildWeave.AutoAddChildInstallers", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<EntityInstaller>("Verrin.WildWeave.EntityInstaller", "WildWeave").Register();
        // On a template's graph owner, after it: a spawned copy's tasks are injected from its context.
        Engine::FieldTableBuilder<BehaviourTreeAutoInjector>("Verrin.WildWeave.BehaviourTreeAutoInjector", "WildWeave").Register();
        Engine::FieldTableBuilder<StateMachineAutoInjector>("Verrin.WildWeave.StateMachineAutoInjector", "WildWeave").Register();
        // The field goes through accessors instead of a member pointer, so a value arriving
        // through the table passes through SetComponentToInstall just as one set from code does.
        Engine::FieldTableBuilder<UserCollisionDamageInstaller>("Verrin.WildWeave.UserCollisionDamageInstaller", "WildWeave")
            .Field("_componentToInstall", &UserCollisionDamageInstaller::ComponentToInstall, &UserCollisionDamageInstaller::SetComponentToInstall)
            .Register();
        Engine::FieldTableBuilder<AnimatorInstaller>("Verrin.WildWeave.AnimatorInstaller", "WildWeave")
            .Field("_componentToInstall", &AnimatorInstaller::ComponentToInstall, &AnimatorInstaller::SetComponentToInstall)
            .Register();
        // The same "_componentToInstall" string serves three installers. The names do not clash,
        // because each belongs to the table of its own type.
        Engine::FieldTableBuilder<SharedMaterialsInstaller>("Verrin.WildWeave.SharedMaterialsInstaller", "WildWeave")
            .Field("_componentToInstall", &SharedMaterialsInstaller::ComponentToInstall, &SharedMaterialsInstaller::SetComponentToInstall)
            .Register();
        // The dungeon scenes' level when they are opened without a scene event, and their tiles'
        // instantiation through the container.
        Engine::FieldTableBuilder<DungeonInstaller>("Verrin.WildWeave.DungeonInstaller", "WildWeave")
            .SetOnly("_defaultMural", &DungeonInstaller::SetDefaultMural)
            .SetOnly("_defaultLevel", &DungeonInstaller::SetDefaultLevel)
            .SetOnly("_objectDespawner", &DungeonInstaller::SetObjectDespawner)
            .Register();
        // Only setters are passed, so these chains offer no getter through which a value could be
        // read back. Code that needs the level, the seed or the despawner has to get it from the
        // installer itself.
        Engine::FieldTableBuilder<RandomDungeonInstaller>("Verrin.WildWeave.RandomDungeonInstaller", "WildWeave")
            .SetOnly("_forceLevel", &RandomDungeonInstaller::SetForceLevel)
            .SetOnly("_seedOfLevelToForce", &RandomDungeonInstaller::SetSeedOfLevelToForce)
            .SetOnly("_objectDespawner", &RandomDungeonInstaller::SetObjectDespawner)
            .Register();
        // The despawner alone, for the courtyard's grenades and breakables.
        Engine::FieldTableBuilder<ObjectDespawnerInstaller>("Verrin.WildWeave.ObjectDespawnerInstaller", "WildWeave")
            .SetOnly("_objectDespawner", &ObjectDespawnerInstaller::SetObjectDespawner)
            .Register();
        // Called from inside the guarded block, so the engine's dungeon tables are registered in
        // the same single pass as the ones around it.
        Engine::RegisterDungeonFieldTables();
        // Besides its own name, this type is declared as an implementation of
        // Engine::IDungeonObjectInstantiator. The class must go on deriving from that interface
        // for the declaration to hold.
        Engine::FieldTableBuilder<DungeonPrefabInstantiator>("Verrin.WildWeave.DungeonPrefabInstantiator", "WildWeave")
            .Implements<Engine::IDungeonObjectInstantiator>()
            .Register();
        using Voice = ::WildWeave::BonewickAudioSettings;
        // The leading :: in the alias matters: inside Verrin::WildWeave a bare WildWeave would be
        // looked up as Verrin::WildWeave, where this type does not live. Its registered name
        // likewise has no "Verrin." prefix.
        Engine::FieldTableBuilder<Voice>("WildWeave.BonewickAudioSettings", "WildWeave")
            .Field("Curve", &Voice::Curve)
            .Field("MinDistance", &Voice::MinDistance)
            .Field("MaxDistance", &Voice::MaxDistance)
            .Register();
        // The settings are a struct, not a single value, so the field passes a struct codec for
        // the type whose table was registered just above. The two stay in this order, the parts
        // before the whole.
        Engine::FieldTableBuilder<BonewickAudioSettingsInstaller>("Verrin.WildWeave.BonewickAudioSettingsInstaller", "WildWeave")
            .Field("_bonewickAudioSettings", &BonewickAudioSettingsInstaller::BonewickAudioSettings,
                   &BonewickAudioSettingsInstaller::SetBonewickAudioSettings, Engine::Codecs::Struct<Voice>())
            .Register();
        Engine::FieldTableBuilder<SmoothMovementInputHandler>("Verrin.WildWeave.SmoothMovementInputHandler", "WildWeave")
            .Register();
        // One struct type serves two fields of UserInstaller, the headset pair and the desktop
        // pair, so a field added here appears in both.
        Engine::FieldTableBuilder<HandPrefabs>("Verrin.WildWeave.HandPrefabs", "WildWeave")
            .Field("LeftHand", &HandPrefabs::LeftHand)
            .Field("RightHand", &HandPrefabs::RightHand)
            .Register();
        // These chains take pointers to the underscore-named members directly, so this function
        // needs access to them. Making such a member private without granting that access stops
        // this file from compiling.
        Engine::FieldTableBuilder<UserInstaller>("Verrin.WildWeave.UserInstaller", "WildWeave")
            .Field("_vrHandPrefabs", &UserInstaller::_vrHandPrefabs, Engine::Codecs::Struct<HandPrefabs>())
            .Field("_desktopHandPrefabs", &UserInstaller::_desktopHandPrefabs, Engine::Codecs::Struct<HandPrefabs>())
            .Field("_parentRigTransform", &UserInstaller::_parentRigTransform)
            .Field("_userColliders", &UserInstaller::_userColliders)
            .Register();
        // No field here passes a codec, so how a value is converted follows from the type of the
        // member pointed to. Changing a member's type therefore changes what its field accepts,
        // although this chain stays the same.
        Engine::FieldTableBuilder<UserHandInstaller>("Verrin.WildWeave.UserHandInstaller", "WildWeave")
            .Field("_grabHandler", &UserHandInstaller::_grabHandler)
            .Field("_touchHandler", &UserHandInstaller::_touchHandler)
            .Field("_inputSource", &UserHandInstaller::_inputSource)
            .Field("_animator", &UserHandInstaller::_animator)
            .Field("_renderer", &UserHandInstaller::_renderer)
            .Field("_handColliders", &UserHandInstaller::_handColliders)
            .Field("_handReferences", &UserHandInstaller::_handReferences)
            .Field("_ignoreHapticsPhysicMaterials", &UserHandInstaller::_ignoreHapticsPhysicMaterials)
            .Register();
        Engine::FieldTableBuilder<ReachAssistInstaller>("Verrin.WildWeave.ReachAssistInstaller", "WildWeave")
            .Field("_origin", &ReachAssistInstaller::_origin)
            .Register();
        Engine::FieldTableBuilder<ReachAssistDesktopInstaller>("Verrin.WildWeave.ReachAssistDesktopInstaller", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<LocomotionInstaller>("Verrin.WildWeave.LocomotionInstaller", "WildWeave")
            .Field("_locomotionManager", &LocomotionInstaller::_locomotionManager)
            .Register();
    });
}

} // namespace Verrin::WildWeave
