/*
 * Hands one configured flag to the run's shared save record: injection has to fill the optional
 * record before Start overwrites its Flag.
 */
#include "game/skull/courtyard-reactions/AutoSetBonewickReturnSceneFlag.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

AutoSetBonewickReturnSceneFlag::AutoSetBonewickReturnSceneFlag() {
    static const bool registered = (Engine::ComponentTypes::Register<AutoSetBonewickReturnSceneFlag>(
                                        &AutoSetBonewickReturnSceneFlag::CopyFields),
                                    true);
    (void)registered;
}

void AutoSetBonewickReturnSceneFlag::CopyFields(const AutoSetBonewickReturnSceneFlag& from, AutoSetBonewickReturnSceneFlag& to) {
    // Only the configured flag is carried over; the record pointer is left out, so a copy relies
    // on its own injection.
    to._flagToSet = from._flagToSet;
}

void AutoSetBonewickReturnSceneFlag::InjectMembers(Engine::DI::Injector& in) { in.Optional(_sessionSaveData); }

void AutoSetBonewickReturnSceneFlag::Start() {
    if (_sessionSaveData != nullptr) _sessionSaveData->Flag = _flagToSet;
}

} // namespace WildWeave
