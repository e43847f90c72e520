/*
 * Describes to the engine's field tables which members of the manager and its mode entries are
 * data, and under which names. The entry type comes first, then the manager, whose list is coded
 * as structs of that type. RegisterOnce guards the whole block under one key.
 */
#include "packages/locomotion/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/locomotion/LocomotionName.h"

namespace Verrin::Locomotion {

void RegisterLocomotionFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Locomotion", [] {
        using Engine::FieldTableBuilder;
        using Mode = LocomotionManager::Locomotion;
        // Modes are matched by these texts, not by their numbers, so a new LocomotionName needs
        // its pair here as well.
        FieldTableBuilder<Mode>("Verrin.Locomotion.LocomotionManager.Locomotion", "Verrin.Locomotion")
            .Field("_name", &Mode::_name,
                   Engine::Codecs::Enum<LocomotionName>({{"Telepath", LocomotionName::Telepath},
                                                         {"TelepathSmooth", LocomotionName::TelepathSmooth},
                                                         {"Teleport", LocomotionName::Teleport},
                                                         {"SmoothMovementController", LocomotionName::SmoothMovementController},
                                                         {"SmoothMovementHead", LocomotionName::SmoothMovementHead},
                                                         {"None", LocomotionName::None}}))
            .Field("_reference", &Mode::_reference)
            .Register();
        // The other members are run-time state, filled by InjectMembers, SetLocomotion and
        // OnEnable.
        FieldTableBuilder<LocomotionManager>("Verrin.Locomotion.LocomotionManager", "Verrin.Locomotion")
            .Field("_locomotions", &LocomotionManager::_locomotions, Engine::Codecs::List(Engine::Codecs::Struct<Mode>()))
            .Field("_globalSpeedMultiplier", &LocomotionManager::_globalSpeedMultiplier)
            .Register();
    });
}

} // namespace Verrin::Locomotion
