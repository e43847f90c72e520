#pragma once
// Keeps the multipliers of some of the user's concepts (size, speed ...) for the rest of the run. The
// record is a session record, shared by every scene of the run, never written and emptied by the
// session reset. When a scene's component is enabled (after every ordinary scene component) it
// restores the recorded multipliers on the user, without playing change effects, then rebuilds the
// record from its own list of paths at the user's current values and follows every later change of
// those concepts. Nothing is restored or followed while the user's magic is blocked. Disabling stops
// following the concept entities it started with (their paths are not resolved again), so a user that
// went first gets no new concept entities. A destroyed user's last changes are not heard, so the
// record keeps its values for the next scene. A change on a followed concept entity without an index,
// or with one outside the record, is logged and changes nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/saving/SessionSaveData.h"

namespace WildWeave {

class PersistentUserConceptMultipliers : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 999999999;

    class PersistentSessionData : public Verrin::Saving::SessionSaveData {
    public:
        struct SerializedConceptMultiplier {
            AbstractEntityConceptResolver ConceptType;
            float Multiplier = 1.0f;

            // Sets the multiplier on the concept entity of the path from entity (made when missing).
            void AssignTo(Verrin::Entities::Entity entity) const;
        };

        std::vector<SerializedConceptMultiplier> UserConceptMultipliers;

    protected:
        void Reset() override { UserConceptMultipliers.clear(); }
    };

    // On a followed concept entity: its place in the record.
    struct PersistentConceptIndex {
        int32_t Index = 0;
    };

    ~PersistentUserConceptMultipliers() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetServices(std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                     std::shared_ptr<PersistentSessionData> persistentSessionData) {
        _userEntities = std::move(userEntities);
        _persistentSessionData = std::move(persistentSessionData);
    }

    // Editor data: the user's concept paths to keep.
    std::vector<AbstractEntityConceptResolver> _userConceptTypes;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

    bool UserIsMagicBlocked() const;
    void OnConceptMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
    void StopFollowing();

    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<PersistentSessionData> _persistentSessionData;
    // The concept entities followed since the last enable.
    std::vector<Verrin::Entities::Entity> _followed;
};

} // namespace WildWeave
