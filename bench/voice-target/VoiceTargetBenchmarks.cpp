// Resolving one voice command among 200 labelled entities within 15 m of the eye, with heap allocations
// per command: a named label with a specifier (a Specific search that weighs every candidate), a plural
// label (All), and the scoring walk alone. Log lines are off, as in a release run without a console.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/intents/Intent.h"
#include "packages/voice/LabelsComponent.h"

namespace VoiceTargetBenchmarks {

namespace {

using Finder = Verrin::WildWeave::Voice::VoiceTargetObjectFinder;
using Verrin::Entities::Entity;
namespace Words = Verrin::WildWeave::Voice::Intents;

constexpr int EntityCount = 200;

// 200 balls, crates and lanterns on a 10 x 20 grid ahead of the origin, each with a colour specifier.
Finder& Scene() {
    static Finder* finder = [] {
        Engine::Log::SetEnabled(false);
        const char* labels[] = {"ball", "crate", "lantern", "frog"};
        const char* colours[] = {"red", "blue", "green", "yellow", "brown"};
        for (int i = 0; i < EntityCount; ++i) {
            const Entity entity = Entity::CreateEmpty();
            Verrin::Voice::LabelsComponent words;
            words.Labels.emplace_back(labels[i % 4], 1.0f);
            words.Labels.emplace_back("thing", 0.5f);
            words.Specifiers.emplace_back(colours[i % 5], 1.0f);
            entity.Set(words);
            entity.Set(Verrin::Entities::Components::CenterOfMassComponent(
                {static_cast<float>(i % 10) - 4.5f, 0.5f, 1.0f + static_cast<float>(i / 10) * 0.6f}));
        }
        Engine::SceneObject* road = Engine::SceneObject::Create("Voice Road");
        Finder* made = road->AddComponent<Finder>();
        made->_minScoreToAutoChoose = 100;
        return made;
    }();
    return *finder;
}

void Resolve(benchmark::State& state, const std::shared_ptr<Verrin::Intents::Intent>& intent) {
    Finder& finder = Scene();
    Verrin::WildWeave::Voice::VoiceEventTargetQueryData query;
    for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(finder.FindEntity(*intent, query));
    Bench::AllocationScope allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(finder.FindEntity(*intent, query));
}

void BM_ResolveNamedLabel(benchmark::State& state) {
    auto intent = std::make_shared<Verrin::Intents::Intent>();
    intent->Set(Words::TargetLabelComponent{"ball"});
    intent->AddToList(Words::TargetSpecifierComponent{"red"});
    Resolve(state, intent);
}
BENCHMARK(BM_ResolveNamedLabel);

void BM_ResolvePluralLabel(benchmark::State& state) {
    auto intent = std::make_shared<Verrin::Intents::Intent>();
    intent->Set(Words::TargetLabelComponent{"balls"});
    Resolve(state, intent);
}
BENCHMARK(BM_ResolvePluralLabel);

// The registry walk and scoring alone, without the reference words, marks and memory around it.
void BM_ScoreAllLabelled(benchmark::State& state) {
    Finder& finder = Scene();
    static const std::vector<std::string> specifiers{"red"};
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        Finder::SearchState search;
        search.target = std::string("ball");
        search.specifiedTarget = true;
        search.targetSpecifiers = &specifiers;
        search.gazeRay = search.pointingRay = Verrin::Common::RayData({}, {0, 0, 1});
        finder.FindBestEntity(search);
        benchmark::DoNotOptimize(search.bestEntity);
    }
}
BENCHMARK(BM_ScoreAllLabelled);

} // namespace

} // namespace VoiceTargetBenchmarks
