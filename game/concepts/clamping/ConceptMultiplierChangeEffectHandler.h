#pragma once
// The base of the effects of concept multiplier changes. While enabled it watches for concept entities
// of its path's last type being made; when the chain of concept parents of a new one matches the path
// (with Absolute, the path must begin at an owner), it listens to that concept entity's multiplier
// changes (After band, order 0) until the concept entity goes (disabling does not end it; destroying the
// handler does) and reports each change with the owner, the value before (from the change monitor, 1
// when it has none) and the new value. Concept entities made before the handler was enabled are not
// picked up. Made and enabled before ordinary scene components. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class ConceptMultiplierChangeEffectHandler : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -10000;

    enum class ResolveType : int32_t { Relative = 0, Absolute = 1 };

    ~ConceptMultiplierChangeEffectHandler() override;

    // Editor data.
    AbstractEntityConceptResolver _sourceConcept;
    ResolveType _type = ResolveType::Relative;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnMultiplierChanged(Verrin::Entities::Entity entity, float prevValue, float newValue) = 0;

private:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

    void Prepare();
    void OnConceptAdded(Verrin::Entities::Entity conceptEntity);
    void OnConceptMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);

    std::vector<Engine::TypeId> _sourceConceptTypes;
    std::vector<Engine::TypeId> _sourceConceptComponentTypes;
    bool _prepared = false;
    bool _listening = false;
    // The concept entities listened to, so that a destroyed handler leaves no listener behind.
    std::vector<Verrin::Entities::Entity> _watched;
};

} // namespace WildWeave
