#pragma once
// A modifier of a float modifiable value that multiplies it by a concept multiplier of an entity: the
// concept's multiplier, clamped into the input range (bounds in either order), times the scale, or
// with inverse one over that. While the concept has no multiplier the value is left as it is. The
// concept entity is resolved, from the entity injected for the holder, when the container initialises
// the modifier (again only if it was destroyed since); its multiplier changing or going marks the value
// dirty. Disposing ends that. Main thread only.
// An entity's own listeners are dropped before its components are removed, so the modifier also listens
// to the start of the entity's destruction and from then on leaves the value unchanged.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/CallbackList.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/modifiable/IModifier.h"

namespace WildWeave {

class EntityConceptModifier final : public Verrin::ModifiableVars::IModifier<float>,
                                    public Engine::DI::IInitializable,
                                    public Engine::DI::IDisposable {
public:
    EntityConceptModifier() = default;
    // A copy has the same settings and resolves its own concept entity.
    EntityConceptModifier(const EntityConceptModifier& other);
    EntityConceptModifier& operator=(const EntityConceptModifier&) = delete;
    ~EntityConceptModifier() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    // The entity the concept path starts from, for a modifier made in code.
    void SetThisEntity(std::shared_ptr<Verrin::Entities::EntityProxy> thisEntity) { _thisEntity = std::move(thisEntity); }

    void SubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtiedEvent.Add(handler); }
    void UnsubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtiedEvent.Remove(handler); }
    void Modify(float& value) override;

    // InvalidOperationException when there is no entity to start the path from.
    void Initialize() override;
    void Dispose() override;

    Verrin::Entities::Entity ConceptEntity() const noexcept { return _conceptEntity; }

    // Makes the modifier known to stored modifier lists as "WildWeave.EntityConceptModifier"; later
    // calls do nothing. Called once at start-up.
    static void RegisterStoredType();

    // Stored as {"_conceptResolver": ..., "_multiplierScale": 1, "_inputRange": {"min": 0, "max": 1},
    // "_inverse": false}; a missing field keeps its default.
    friend void to_json(nlohmann::json& json, const EntityConceptModifier& modifier);
    friend void from_json(const nlohmann::json& json, EntityConceptModifier& modifier);

    // Editor data.
    AbstractEntityConceptResolver _conceptResolver;
    float _multiplierScale = 1.0f;
    Verrin::Common::Range _inputRange = Verrin::Common::Range::ZeroToOne;
    bool _inverse = false;

private:
    bool ConceptEntityGone() const;
    void OnMultiplierChanged();

    Engine::CallbackList<void(IModifier<float>&)> _dirtiedEvent;
    std::shared_ptr<Verrin::Entities::EntityProxy> _thisEntity;
    Verrin::Entities::Entity _conceptEntity;
    // The concept entity listened to, if any.
    Verrin::Entities::Entity _listening;
};

} // namespace WildWeave
