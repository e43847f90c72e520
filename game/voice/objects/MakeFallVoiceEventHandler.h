#pragma once
// "Make it fall", on the entity itself (not its root):
// 1. withdraws the weightless and the pin requests made under this handler's scene object;
// 2. a gravity multiplier below 0.3 goes back to 1, and that is all;
// 3. else, when step 1 removed either effect, the object now falls by itself, and that is all;
// 4. else its body gets a random horizontal velocity change from forceRange (m/s) and a random spin
//    from torqueRange (rad/s). Without a body nothing is pushed.
// A kinematic or attached entity is refused (IsValid). A physical locomotion; commands naming several
// objects play one after another. Main thread only.
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Voice {

class MakeFallVoiceEventHandler : public BaseMagicVoiceEventHandlerMultiple<MakeFallVoiceEvent> {
public:
    static constexpr float LowGravityMultiplier = 0.3f;

    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::PhysicsLocomotion;
    }

    // Editor data.
    void SetRanges(::Verrin::Common::Range forceRange, ::Verrin::Common::Range torqueRange) noexcept {
        _forceRange = forceRange;
        _torqueRange = torqueRange;
    }

protected:
    bool IsValid(const MakeFallVoiceEvent& voiceEvent, ::Verrin::Entities::Entity entity) override;
    void PlayEffect(MakeFallVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    ::Verrin::Common::Range _forceRange;
    ::Verrin::Common::Range _torqueRange;
};

// Neither an enabled KinematicComponent nor an enabled IsAttachedComponent on the entity itself.
bool IsFreeToMove(::Verrin::Entities::Entity entity);

} // namespace Verrin::WildWeave::Voice
