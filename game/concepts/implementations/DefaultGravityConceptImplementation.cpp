/*
 * Carries a gravity concept's multiplier to the physics engine in two stages. OnMultiplierChanged
 * writes it to the concept's root parent as a GravityMultiplierComponent. If that parent is the
 * world entity, the change sets the engine's gravity; on an entity with a physics body,
 * OnPhysicsStep reads the component and adds the missing or surplus pull. The two multiply,
 * because the step scales the engine's current gravity.
 */
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"

#include <memory>

#include "engine/core/EngineState.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
using MultiplierHandler = Engine::Delegate<void(DefaultGravityConceptImplementation::MultiplierChangedEvent&, Entity)>;
using GravityHandler = Engine::Delegate<void(DefaultGravityConceptImplementation::GravityChangedEvent&, Entity)>;
} // namespace

DefaultGravityConceptImplementation::~DefaultGravityConceptImplementation() { StopImplementing(); }

// The base call stands outside the flag, which guards just the two listeners added here.
void DefaultGravityConceptImplementation::OnEnable() {
    Base::OnEnable();
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<MultiplierChangedEvent>(
        MultiplierHandler::From(&OnMultiplierChanged), -99,
        std::make_shared<Verrin::Entities::Events::FilterToEntitiesWithComponent<MultiplierChangedEvent,
                                                                                  ConceptComponent<GravityConcept>>>());
    EntityEvents::Implement<GravityChangedEvent>(
        GravityHandler::From(&OnWorldGravityChanged), 0,
        std::make_shared<Verrin::Entities::Events::FilterToEntity<GravityChangedEvent>>(Entity::World));
}

void DefaultGravityConceptImplementation::OnDisable() {
    StopImplementing();
    Base::OnDisable();
}

// Reached from both OnDisable and the destructor; the flag makes the second call do nothing. The
// handlers are static, so the delegates built here name the same targets as those given in
// OnEnable.
void DefaultGravityConceptImplementation::StopImplementing() {
    if (!_implementing) return;
    _implementing = false;
    EntityEvents::Unimplement<MultiplierChangedEvent>(MultiplierHandler::From(&OnMultiplierChanged));
    EntityEvents::Unimplement<GravityChangedEvent>(GravityHandler::From(&OnWorldGravityChanged));
}

void DefaultGravityConceptImplementation::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    const Entity owner = SubConceptComponentExtensions::GetConceptRootParent(conceptEntity);
    owner.Set(GravityMultiplierComponent{changed.Component.Multiplier});
    EntityEvents::Consume(changed);
}

void DefaultGravityConceptImplementation::OnWorldGravityChanged(GravityChangedEvent& changed, Entity) {
    const float gravity = changed.Component.Multiplier * EarthGravity;
    // A multiplier of 0.5 gives -4.905. The comparison looks at y alone, so a sideways part of the
    // current gravity stays when y already matches and is cleared when it does not.
    if (!Engine::Mathf::Approximately(gravity, Engine::Physics::gravity().y))
        Engine::Physics::SetGravity(Engine::Vector3(0.0f, gravity, 0.0f));
    EntityEvents::Consume(changed);
}

namespace {
// Goes with the physics step's lists it guards, which the engine's state keeps at the same rank.
struct GravityStepState {
    bool registered = false;
};
} // namespace

void DefaultGravityConceptImplementation::GravityMultiplierHandler::OnInitialize() {
    // Taken by reference so that the assignment below reaches the stored flag. A second
    // registration would add the extra twice: a multiplier of 3 would pull with 5 times gravity.
    bool& registered = Engine::EngineState::Get<GravityStepState>(Engine::TeardownRank::Services).registered;
    if (registered) return;
    registered = true;
    Verrin::Common::CustomPhysicsUpdate::FixedUpdate().Add(Engine::Action::From(&OnPhysicsStep));
}

void DefaultGravityConceptImplementation::GravityMultiplierHandler::OnPhysicsStep() {
    const Engine::Vector3 gravity = Engine::Physics::gravity();
    for (Entity entity : Verrin::Entities::Components::EntityComponentsRegistry<GravityMultiplierComponent>::GetEntities()) {
        Verrin::Common::PhysicsBody body;
        // A body with gravity off gets no pull from the engine, so the extra would have nothing to
        // correct: at 0.5 it would rise.
        if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body) || !body.useGravity()) continue;
        // The engine already applies gravity once, so the difference is enough. With -9.81, a
        // multiplier of 3 adds -19.62 for -29.43 in total, and 0 adds +9.81, which cancels the
        // fall.
        const float extra = entity.Get<GravityMultiplierComponent>().Multiplier - 1.0f;
        if (Engine::Mathf::Approximately(extra, 0.0f)) continue;
        // Acceleration mode leaves mass out, as gravity does, so light and heavy bodies change
        // alike.
        body.AddForce(gravity * extra, Engine::ForceMode::Acceleration);
    }
}

} // namespace WildWeave
