#pragma once
// The skull protests as it is thrown. On the skull's template, beside its grab component and body; the
// skull entity is that of its object or the nearest parent with one.
//
// Each release of the skull's grab component (while enabled) is a throw unless the skull carries a
// component of a type in _forbiddenComponents (enabled or not). The line is the first one whose speed
// range holds the body's speed strictly inside its bounds: first among the entries of
// _componentBasedThrowAudios whose component type the skull carries (with the entry's uninterruptible
// and forced flags), then among _baseThrowAudios. A release no range holds is ignored and not counted.
// The skull wakes and says the line at once.
//
// Counted throws keep their scaled times, at most _amountOfThrowsNeededForReaction of them. When that
// many are held, the repeated-throw test is scheduled _timeRangeNeededForRepeatedThrowReaction.min
// scaled seconds later (a newer throw reschedules it): when every held throw lies less than the range's
// max seconds back, the skull says _repeatedThrowsReactionAudio (uninterruptible) and the times are
// forgotten. The times and a pending test survive a disable. Main thread only.
#include <deque>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class BonewickThrownReactions final : public Verrin::Common::WiredComponent<BonewickThrownReactions> {
public:
    struct ComponentBasedThrowAudio {
        struct VelocityRequirement {
            Verrin::Common::Range VelocityRange;
            Engine::Handle<Verrin::Audio::AudioAsset> Audio;
        };
        // Only its type matters.
        Verrin::Entities::BoxedValue RequiredComponent;
        std::vector<VelocityRequirement> VelocityRanges;
        bool Uninterruptible = false;
        bool Force = false;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickThrownReactions::_entity),
                                          Verrin::Common::GetComponentAttribute(&BonewickThrownReactions::_grabbable),
                                          Verrin::Common::GetComponentAttribute(&BonewickThrownReactions::_rigidbody));
    }

    BonewickThrownReactions();
    static void CopyFields(const BonewickThrownReactions& from, BonewickThrownReactions& to);

    // The first requirement whose range holds `speed` strictly inside; null when none does.
    static const ComponentBasedThrowAudio::VelocityRequirement* Match(const std::vector<ComponentBasedThrowAudio::VelocityRequirement>& ranges,
                                                                      float speed);

    std::vector<ComponentBasedThrowAudio> _componentBasedThrowAudios;
    std::vector<ComponentBasedThrowAudio::VelocityRequirement> _baseThrowAudios;
    std::vector<Verrin::Entities::BoxedValue> _forbiddenComponents;
    Engine::Handle<Verrin::Audio::AudioAsset> _repeatedThrowsReactionAudio;
    int _amountOfThrowsNeededForReaction = 5;
    Verrin::Common::Range _timeRangeNeededForRepeatedThrowReaction{1.0f, 10.0f};

    const std::deque<float>& timeOfThrows() const noexcept { return _timeOfThrows; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    bool Carries(const Verrin::Entities::BoxedValue& component) const;
    void CheckForRepeatedThrows();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::deque<float> _timeOfThrows;
    Verrin::Common::DelayedInvoke _checkForRepeatedThrowsReactionDelayedInvoke;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _subscribed;
};

} // namespace WildWeave
