/*
 * Picks the pair of lines that a scene's intercoms speak and binds it in the scene's container.
 * InstallBindings takes the mural ID and level from the load event, which must be bound
 * beforehand, ChooseLines turns them into an entry, and BindLines stores it. A failed lookup ends
 * in empty lines rather than an error, so a binding exists afterwards either way.
 */
#include "game/dungeon/intercom/IntercomInstaller.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Binder.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

using ::WildWeave::IntercomAudioObject;
using ::WildWeave::IntercomLevelAudio;

namespace {
void BindLines(Engine::DI::DiContainer& container, IntercomLevelAudio lines) {
    // The first binding wins, so a scene or test can supply its own lines ahead of the installer.
    if (container.HasBinding<IntercomLevelAudio>()) return;
    container.Bind<IntercomLevelAudio>().FromInstance(lines);
}
} // namespace

IntercomInstaller::IntercomInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<IntercomInstaller>(&IntercomInstaller::CopyFields), true);
    (void)registered;
}

IntercomLevelAudio IntercomInstaller::ChooseLines(const std::vector<Engine::Handle<IntercomAudioObject>>& objects, int32_t muralId,
                                                  int32_t level) {
    if (muralId < 0 || static_cast<std::size_t>(muralId) >= objects.size()) return {};
    const IntercomAudioObject* object = objects[static_cast<std::size_t>(muralId)].Get();
    if (object == nullptr) return {};
    const auto levels = object->IntercomLevelAudios();
    // Levels count from 1: of 5 entries, level 1 takes index 0 and level 5 index 4, while 0 and 6
    // give empty lines.
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) return {};
    return levels[static_cast<std::size_t>(level - 1)];
}

void IntercomInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    const std::shared_ptr<LoadDungeonSceneEvent> loaded = container.TryResolve<LoadDungeonSceneEvent>();
    const MuralSO* mural = loaded != nullptr ? loaded->Mural.Get() : nullptr;
    if (mural == nullptr) {
        Engine::Log::Warning("The intercom installer on '" + sceneObject().name() +
                               "' finds no dungeon level with a mural; the intercoms stay silent.",
                           &sceneObject());
        BindLines(container, {});
        return;
    }
    const int32_t id = mural->ID();
    // Repeats ChooseLines' tests on the ID only to warn about them; a level outside the entries
    // stays silent without a warning.
    if (id < 0 || static_cast<std::size_t>(id) >= _intercomAudioObjects.size() || _intercomAudioObjects[static_cast<std::size_t>(id)].Get() == nullptr)
        Engine::Log::Warning("The intercom installer on '" + sceneObject().name() + "' has no lines for mural " + std::to_string(id) +
                               "; the intercoms stay silent.",
                           &sceneObject());
    // `loaded` cannot be null here, since the mural was read through it.
    BindLines(container, ChooseLines(_intercomAudioObjects, id, loaded->Level));
}

IntercomEmptyInstaller::IntercomEmptyInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<IntercomEmptyInstaller>(&IntercomEmptyInstaller::CopyFields), true);
    (void)registered;
}

void IntercomEmptyInstaller::InstallBindings() { BindLines(Container(), {}); }

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
