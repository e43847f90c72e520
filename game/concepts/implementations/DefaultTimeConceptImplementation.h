#pragma once
// Time concept. While enabled: a change of a time concept's multiplier is copied to the owner's
// TimeMultiplierComponent (During -99, consumed); a change of the world entity's component, and once the
// world's current value on the first frame, becomes the injected time-scale wish, written only when it
// differs from the last value applied and from the wish's scale. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/flow/TimeScale.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class DefaultTimeConceptImplementation : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    using TimeChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<TimeMultiplierComponent>;

    ~DefaultTimeConceptImplementation() override;
    void InjectMembers(Engine::DI::Injector& injector) override;
    // For tests and composition without an injector.
    void SetTimeScale(std::shared_ptr<Verrin::WildWeave::TimeScale> timeScale) { _timeScale = std::move(timeScale); }

    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnWorldTimeChanged(TimeChangedEvent& changed, Verrin::Entities::Entity world);
    void Apply(float timeScale);

    float _lastGlobalTimescaleApplied = 0.0f;
    std::shared_ptr<Verrin::WildWeave::TimeScale> _timeScale;
    bool _implementing = false;
};

} // namespace WildWeave
