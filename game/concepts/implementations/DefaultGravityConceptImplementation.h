#pragma once
// Gravity concept. While enabled: a change of a gravity concept's multiplier is copied to the owner's
// GravityMultiplierComponent (During -99, consumed); a change of the world entity's component sets world
// gravity to (0, m x -9.81, 0) unless the engine's gravity already has that vertical part (During 0).
// GravityMultiplierHandler (whole run, load time) adds (m - 1) x the engine's gravity as acceleration to
// every body with gravity on whose entity carries the component, each physics step. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityComponentEvents.h"

namespace WildWeave {

class DefaultGravityConceptImplementation : public Engine::SceneComponent {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    using GravityChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<GravityMultiplierComponent>;
    static constexpr float EarthGravity = -9.81f;

    class GravityMultiplierHandler {
    public:
        GravityMultiplierHandler() = delete;
        // Load time: joins the step to the fixed-step hook (once).
        static void OnInitialize();
        // One physics step of extra gravity.
        static void OnPhysicsStep();
    };

    ~DefaultGravityConceptImplementation() override;

    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
    static void OnWorldGravityChanged(GravityChangedEvent& changed, Verrin::Entities::Entity world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _implementing = false;
};

} // namespace WildWeave
