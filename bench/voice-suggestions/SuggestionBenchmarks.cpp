// Choosing one voice suggestion for an object over the game's fourteen collections (the summoning
// and when-scenario ones without their services, the teleport one with two destinations): every
// collection weighed, the ten that apply to a held creature with a body walked (their suggestions
// parsed and each shown once before timing), the recency applied and one drawn. Heap allocations per
// choice.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"
#include "engine/core/Random.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/voice/suggestions/VoiceSuggestionCollections.h"
#include "game/voice/suggestions/VoiceSuggestionGenerator.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace VoiceSuggestionBenchmarks {
namespace {

using Verrin::Entities::Entity;
using namespace Verrin::WildWeave::Voice;

void BM_ChooseSuggestionOver14Collections(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Random::InitState(7);
    Verrin::Common::DataAssetLoader loader;
    loader.AddType<VoiceSuggestionTemplatesAsset>(VoiceSuggestionTemplatesAsset::AssetTypeName);
    loader.LoadFiles({WW_SUGGESTION_ASSETS});
    Verrin::WildWeave::Save::SceneProgressionSaveData progress;
    progress.Unlock(Verrin::WildWeave::Save::SceneProgression::Courtyard | Verrin::WildWeave::Save::SceneProgression::TrainStop);
    auto& generator = *Engine::SceneObject::Create("Generator")->AddComponent<VoiceSuggestionGenerator>();
    generator.SetCollections(MakeVoiceSuggestionCollections(nullptr, progress, "Main", nullptr));

    const Entity creature = Entity::CreateEmpty();
    creature.Add(Verrin::Entities::Components::ValueComponent<Verrin::Common::PhysicsBody>{});
    creature.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
    creature.Add(Verrin::Entities::Components::BeingComponent{});
    creature.Add(::WildWeave::HealthComponent{});
    creature.Add(::WildWeave::IsAffectedByMagicComponent{});
    creature.Add(::WildWeave::SubConceptComponent<::WildWeave::SpeedConcept>{});
    creature.Add(::WildWeave::SubConceptComponent<::WildWeave::StrengthConcept>{});
    const SuggestionContext context{creature};
    for (int i = 0; i < 2000; ++i) benchmark::DoNotOptimize(generator.GetBestSuggestion(context));

    int64_t chosen = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) chosen += generator.GetBestSuggestion(context) != nullptr;
    }
    state.counters["chosen/op"] = benchmark::Counter(static_cast<double>(chosen), benchmark::Counter::kAvgIterations);
    Engine::Application::Reset();
}
BENCHMARK(BM_ChooseSuggestionOver14Collections);

} // namespace
} // namespace VoiceSuggestionBenchmarks
