// Concept multipliers and feature reservations, with heap allocations per operation: reading a concept
// multiplier; a multiplier change through clamping, the change monitor, a concept implementation and an
// After listener; a reservation of a few features of a 64-feature registry, cancelling the one before.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "packages/entities/Entities.h"

namespace ConceptBenchmarks {

using Verrin::Entities::Entity;
using namespace WildWeave;
using ChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

namespace {

// Times multiplier reads and changes, then feature reservations and the walk over a mask's bits. A
// change on an owner raises an event on the concept's entity; one handler copies the value to the
// owner and another adds it to this sink, which keeps the results in use. Shared set-up sits in
// function-local statics, so a benchmark calls SetUpConcepts or Features before anything else.
// Each works on a new entity and, where the first calls differ from later ones, makes those before
// counting.
float g_sink = 0.0f;

// What a concept implementation keeps on the owner.
struct OwnerSizeComponent {
    // Starts at the neutral factor 1 and is overwritten by the first change copied in.
    float Multiplier = 1.0f;
};

void CopyToOwner(ChangedEvent& changed, Entity conceptEntity) {
    bool exists = false;
    // The reference may be used only when the flag comes back true; a concept entity without a
    // parent has no owner to write to and is passed over.
    const ParentConceptComponent& parent = conceptEntity.TryGetByRef<ParentConceptComponent>(exists);
    if (!exists) return;
    // The first change adds the component to the owner; later ones overwrite it in place.
    parent.Parent.GetOrAdd<OwnerSizeComponent>().Multiplier = changed.Component.Multiplier;
}

void AfterListener(ChangedEvent& changed) { g_sink += changed.Component.Multiplier; }

void SetUpConcepts() {
    // The static's initializer runs once per process, however many benchmarks call this. A second
    // run would register both handlers again, and each change would then do double work.
    static const bool done = [] {
        AbstractConceptInitializer::OnInitialize();
        Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
        Engine::SceneObject* clampingObject = Engine::SceneObject::Create("Clamping");
        // Inactive until the behaviour list is filled, so that the component is activated with its
        // clamping rules already in place.
        clampingObject->SetActive(false);
        auto* clamping = clampingObject->AddComponent<ConceptMultiplierClamping>();
        clamping->_conceptClampingBehaviors = {std::make_shared<ConceptMultiplierClamping::SizeConceptClampingBehavior>()};
        clampingObject->SetActive(true);
        using Verrin::Entities::Events::EntityEvents;
        // Registered with the two-argument form because the handler needs the concept's entity to
        // find the parent; the listener below takes the event alone.
        EntityEvents::Implement<ChangedEvent>(Engine::Delegate<void(ChangedEvent&, Entity)>::From(&CopyToOwner), -99);
        EntityEvents::SubscribeTo<ChangedEvent>(Engine::Delegate<void(ChangedEvent&)>::From(&AfterListener), 0);
        return true;
    }();
    (void)done;
}

void BM_GetMultiplierOfConcept(benchmark::State& state) {
    SetUpConcepts();
    const Entity owner = Entity::CreateEmpty();
    // Gives the owner a multiplier first, so the loop times reading one that has been set.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        g_sink += AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(owner);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_GetMultiplierOfConcept);

// Arg 0: values inside the range; arg 1: every value clamped (alternately to each bound, so no feedback).
void BM_MultiplierChange(benchmark::State& state) {
    SetUpConcepts();
    const bool clamped = state.range(0) != 0;
    const Entity owner = Entity::CreateEmpty();
    const float values[2] = {clamped ? 50.0f : 2.0f, clamped ? 0.001f : 0.5f};
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, values[0]); // warm
    // Leaves the second value in place, so the loop's first write, values[0], is already a real
    // change. From there i & 1 gives 0, 1, 0, 1, and no write repeats the one before.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, values[1]);
    int i = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, values[i++ & 1]);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_MultiplierChange)->Arg(0)->Arg(1);

std::vector<FeatureType*>& Features() {
    static std::vector<FeatureType*> features = [] {
        std::vector<FeatureType*> made;
        for (int i = 0; i < FeatureReservations::MaxFeatureTypes; ++i) {
            // Not deleted here: the resources, this vector and the requests all hold the bare
            // pointer, so the types must live until the program ends.
            auto* type = new FeatureType("Feature " + std::to_string(i));
            Engine::Resources::Add("FeatureTypes", type);
            made.push_back(type);
        }
        // Comes after the loop so that all the types are in the resources when the registry is set
        // up.
        FeatureReservations::Initialize();
        return made;
    }();
    return features;
}

// A cancellable reservation of three features (bits 10, 40 and 63) that cancels the one made before;
// arg 1: with a subscriber on each of those features.
void BM_TryReserve(benchmark::State& state) {
    const std::vector<FeatureType*>& features = Features();
    // A new entity for each call, so no reservation or subscriber made for an earlier one is met
    // here.
    const Entity skull = Entity::CreateEmpty();
    if (state.range(0) != 0) {
        // Adds 1 for a reservation and takes 1 away for a release, so the sum stays small while
        // the two alternate.
        const auto handler = FeatureReservationChangedEventHandler::FromLambda(
            &g_sink, [](Entity, const FeatureType*, bool reserved, FeatureReservation*) { g_sink += reserved ? 1.0f : -1.0f; });
        for (int bit : {10, 40, 63}) FeatureReservations::SubscribeToFeatureReservationChangedEvent(skull, features[bit], handler);
    }
    FeatureReservationRequest request;
    // Cancellable, because each pass asks for the same three features that the reservation before
    // it still holds.
    request.With(features[10]).With(features[40]).With(features[63]).Cancellable(true);
    std::shared_ptr<FeatureReservation> reservation;
    // The first call meets an entity with nothing reserved, the second one that has a reservation
    // to replace, which is the state every timed pass starts from.
    FeatureReservations::TryReserve(skull, request, reservation); // warm
    FeatureReservations::TryReserve(skull, request, reservation);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        const bool reserved = FeatureReservations::TryReserve(skull, request, reservation);
        benchmark::DoNotOptimize(reserved);
    }
}
BENCHMARK(BM_TryReserve)->Arg(0)->Arg(1);

void BM_FeatureMaskWalk(benchmark::State& state) {
    // Bits 0, 10, 40 and 63 are set: 0x401 gives 0 and 10, 0x0100 shifted by 32 gives 40, and the
    // top digit gives 63. The walk thus covers both ends of the word and long gaps between.
    const FeatureMask mask(0x8000'0100'0000'0401ull);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        int32_t sum = 0;
        for (FeatureMask::Enumerator bits = mask.GetEnumerator(); bits.MoveNext();) sum += bits.Current;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FeatureMaskWalk);

} // namespace

} // namespace ConceptBenchmarks
