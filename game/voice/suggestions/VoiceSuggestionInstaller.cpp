/*
 * Registers one factory per suggestion collection under the shared interface, so that a consumer
 * asking for all bindings of it receives the whole set. Collections without dependencies go
 * through BindCollection; the summoning, teleportation and hand-tracking ones have factories that
 * look up what they need. Those lookups run when a collection is made, not while the bindings are
 * installed, so the installation order of the things they look up does not matter here.
 */
#include "game/voice/suggestions/VoiceSuggestionInstaller.h"

#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/voice/suggestions/VoiceSuggestionCollections.h"
#include "packages/voice/IVoiceSummoningHandler.h"

namespace Verrin::WildWeave::Voice {

namespace {

// T must be default-constructible. The cast gives the factory the interface pointer as its return
// type, which is what the binding is declared for.
template <class T>
void BindCollection(Engine::DI::DiContainer& container) {
    container.Bind<IVoiceSuggestionCollection>().FromMethod([] { return std::static_pointer_cast<IVoiceSuggestionCollection>(std::make_shared<T>()); }).AsTransient();
}

// Gives an empty name when no scene is active, so the caller needs no null check.
std::string ActiveSceneName() {
    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}

} // namespace

void VoiceSuggestionInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    BindCollection<GlobalVoiceSuggestions>(container);
    BindCollection<HealthVoiceSuggestions>(container);
    BindCollection<MakeNormalSuggestions>(container);
    BindCollection<PhysicsLocomotionSuggestions>(container);
    BindCollection<PhysicsModificationSuggestions>(container);
    BindCollection<PinnedVoiceSuggestions>(container);
    BindCollection<PitchVoiceSuggestions>(container);
    BindCollection<SizeVoiceSuggestions>(container);
    BindCollection<SpeedVoiceSuggestions>(container);
    BindCollection<StrengthVoiceSuggestions>(container);
    container.Bind<IVoiceSuggestionCollection>()
        .FromMethod([](Engine::DI::DiContainer& owner) {
            // The cast yields null both when no handler was resolved and when the resolved one is
            // of another class, so the collection has a single absent case to deal with.
            const auto handler = owner.TryResolve<::Verrin::Voice::IVoiceSummoningHandler>();
            return std::static_pointer_cast<IVoiceSuggestionCollection>(
                std::make_shared<SummoningVoiceSuggestions>(dynamic_cast<const VoiceSummoningHandler*>(handler.get())));
        })
        .AsTransient();
    container.Bind<IVoiceSuggestionCollection>()
        .FromMethod([](Engine::DI::DiContainer& owner) {
            // The record is optional: without one, a default record stands in, and the scene name
            // is read at the same moment.
            const auto progress = owner.TryResolve<Save::SceneProgressionSaveData>();
            const Save::SceneProgressionSaveData none; // nothing unlocked but the tower
            return std::static_pointer_cast<IVoiceSuggestionCollection>(
                std::make_shared<TeleportationSuggestions>(progress != nullptr ? *progress : none, ActiveSceneName()));
        })
        .AsTransient();
    BindCollection<TransmutationVoiceSuggestions>(container);
    container.Bind<IVoiceSuggestionCollection>()
        .FromMethod([](Engine::DI::DiContainer& owner) {
            return std::static_pointer_cast<IVoiceSuggestionCollection>(
                std::make_shared<WhenScenarioSuggestions>(owner.TryResolve<Input::IHandTrackingInput>()));
        })
        .AsTransient();
}

} // namespace Verrin::WildWeave::Voice
