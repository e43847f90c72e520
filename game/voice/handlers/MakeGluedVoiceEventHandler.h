#pragma once
// "Glue this": links the target with the objects around it through their attached-entity sets
// (HashSetComponent<AttachedEntity>), which the glue implementation turns into joints. A physics
// modification; any target but the null entity qualifies.
//
// With IsReset the target's own set is cleared (links other entities hold to it stay). Otherwise the
// candidates, measured from the target's world centre of mass C, are: with NearbyMatchingEntities the
// target followed by the listed entities whose centre of mass lies closer than distanceAllowed to C, in
// list order; else every entity with a collider (triggers ignored) inside the sphere of that radius
// around C, nearest centre of mass first. Entities without a centre of mass are no candidates (a
// target without one links nothing). The first numberOfObjectsAllowed candidates are linked each to
// every other. Main thread only.
#include <cstdint>

#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class MakeGluedVoiceEventHandler : public BaseMagicVoiceEventHandler<MakeGluedVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::PhysicsModification;
    }

    // Editor data: the reach around the target, in metres, and how many objects one command glues.
    float distanceAllowed() const noexcept { return _distanceAllowed; }
    void SetDistanceAllowed(float metres) noexcept { _distanceAllowed = metres; }
    int32_t numberOfObjectsAllowed() const noexcept { return _numberOfObjectsAllowed; }
    void SetNumberOfObjectsAllowed(int32_t count) noexcept { _numberOfObjectsAllowed = count; }

protected:
    void PlayEffectMultiple(MakeGluedVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;
    bool IsValid(const MakeGluedVoiceEvent& voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    float _distanceAllowed = 1.0f;
    int32_t _numberOfObjectsAllowed = 10;
};

} // namespace Verrin::WildWeave::Voice
