/*
 * Registers the component with its copier, carries the settings over to a copy and generates on
 * Start when asked to.
 */
#include "engine/dungeon/RuntimeDungeon.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

RuntimeDungeon::RuntimeDungeon() {
    // The function-local static runs the registration once, at the first construction, however
    // many components follow.
    static const bool registered = (ComponentTypes::Register<RuntimeDungeon>(&RuntimeDungeon::CopyFields), true);
    (void)registered;
}

void RuntimeDungeon::CopyFields(const RuntimeDungeon& from, RuntimeDungeon& to) {
    to._generateOnStart = from._generateOnStart;
    to._generator.SetDungeonFlow(from._generator.dungeonFlow().Get());
    to._generator.SetSeed(from._generator.seed());
    to._generator.SetShouldRandomizeSeed(from._generator.shouldRandomizeSeed());
    to._generator.SetMaxAttemptCount(from._generator.maxAttemptCount());
}

void RuntimeDungeon::Start() {
    if (_generateOnStart) Generate();
}

} // namespace Engine
