#pragma once
// Gravity concept. As a concept voice handler (no magic types, so no object is immune) it takes
// MakeIncreaseVoiceEvent and MakeDecreaseVoiceEvent aimed at a gravity concept entity ("raise the
// gravity"); it has no object command of its own. While enabled: a change of a gravity concept's
// multiplier is copied to the owner's GravityMultiplierComponent (During -99, consumed); a change of the
// world entity's component sets world gravity to (0, m x -9.81, 0) unless the engine's gravity already
// has that vertical part (During 0).
// GravityMultiplierHandler (whole run, load time) adds (m - 1) x the engine's gravity as acceleration to
// every body with gravity on whose entity carries the component, each physics step. Main thread only.
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class DefaultGravityConceptImplementation
    : public ::Verrin::WildWeave::Voice::BaseConceptMultiplierMagicVoiceEventHandler<GravityConcept> {
    using Base = ::Verrin::WildWeave::Voice::BaseConceptMultiplierMagicVoiceEventHandler<GravityConcept>;

public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    using GravityChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<GravityMultiplierComponent>;
    static constexpr float EarthGravity = -9.81f;

    class GravityMultiplierHandler {
    public:
        GravityMultiplierHandler() = delete;
        // Load time: joins the step to the fixed-step hook, once while its list lives.
        static void OnInitialize();
        // One physics step of extra gravity.
        static void OnPhysicsStep();
    };

    DefaultGravityConceptImplementation() = default;
    // A copy implements the concept only once it is enabled itself.
    DefaultGravityConceptImplementation(const DefaultGravityConceptImplementation& other) : Base(other) {}
    ~DefaultGravityConceptImplementation() override;

    MagicImmunities MagicTypes() const override { return MagicImmunities::None; }

    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
    static void OnWorldGravityChanged(GravityChangedEvent& changed, Verrin::Entities::Entity world);

protected:
    // The voice handler's listeners first, then the concept's; disabling removes them the other way round.
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopImplementing();

    bool _implementing = false;
};

} // namespace WildWeave
