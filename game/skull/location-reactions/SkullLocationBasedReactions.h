#pragma once
// The skull's lines in location volumes. On the skull's object, beside its Skull, rigid body and entity
// proxy (wired at creation).
//
// Each frame the test point is the world centre of mass of the skull's body. The locations are searched
// in the order they were enabled, skipping those that must be grabbed while the skull is not; the first
// that can be used and contains the point is the skull's location. Entering another location (or none)
// restarts the stay at 0 and applies the new location's on-enter effect. A stay that has reached the
// location's MinDuration at the start of a frame plays the line: SkullLocationReactionTriggeredEvent on
// the location, the line said by the skull (a plain reaction line), the location's WasUsed, and the stay
// back to 0. Then, while in a location, its on-stay effect applies as rates per unscaled second, and the
// stay grows by the unscaled frame time unless it is broken, which sets it to 0: the skull moving
// faster than _maxVelocityToBeStill where the location must be still, the skull talking, or the
// skull's orientation not allowed there. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/skull/Skull.h"
#include "game/skull/location-reactions/SkullLocationReaction.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class SkullLocationBasedReactions final : public Verrin::Common::WiredComponent<SkullLocationBasedReactions>,
                                          public Engine::IInjectableComponent {
public:
    using Orientation = SkullLocationReaction::BonewickOrientation;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&SkullLocationBasedReactions::_entity),
                                          Verrin::Common::GetComponentAttribute(&SkullLocationBasedReactions::_rigidbody),
                                          Verrin::Common::GetComponentAttribute(&SkullLocationBasedReactions::_skull));
    }

    SkullLocationBasedReactions();
    static void CopyFields(const SkullLocationBasedReactions& from, SkullLocationBasedReactions& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // The enabled locations of all loaded scenes, in the order they were enabled.
    static void AddLocation(SkullLocationReaction& location);
    static void RemoveLocation(SkullLocationReaction& location);
    static std::vector<SkullLocationReaction*> Locations();

    // The orientation of a body whose up and forward axes point along `up` and `forward` (world).
    static Orientation OrientationOf(Engine::Vector3 up, Engine::Vector3 forward) noexcept;

    SkullLocationReaction* CurrentLocation() const noexcept { return _currentLocation.Get(); }
    float TimeSpentInLocation() const noexcept { return _timeSpentInLocation; }

    float _maxVelocityToBeStill = 0.3f;

protected:
    void Update() override;

private:
    SkullLocationReaction* Find(Engine::Vector3 point, bool grabbed) const;
    bool StayIsBroken(const SkullLocationReaction& location) const;

    Engine::Handle<SkullLocationReaction> _currentLocation;
    float _timeSpentInLocation = 0.0f;
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Skull> _skull;
    std::shared_ptr<Verrin::WildWeave::Save::LocationReactionSaveData> _locationReactionSaveData;
};

} // namespace WildWeave
