#pragma once
// Health concept. While enabled it takes the multiplier events of health concept entities before the
// default implementation (During -100), so their multiplier never changes: modify multiplies the owner's
// health (clamped to 0..1), set stores the amount (clamped), and a full Revert heals completely; the
// conditional reverts are left to the default implementation. Each plays the up or down feedback (a
// sound and a template, spawned by the concept entity) at the owner root's centre of mass. Owners
// without HealthComponent keep their health; the event is still taken. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DefaultHealthConceptImplementation : public Engine::SceneComponent {
public:
    ~DefaultHealthConceptImplementation() override;

    // Scene data.
    Verrin::Common::Prefab _increasePrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _increaseAudio;
    Verrin::Common::Prefab _decreasePrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _decreaseAudio;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModify(ModifyEntityMultiplierEvent& modify, Verrin::Entities::Entity conceptEntity);
    void OnSet(SetEntityMultiplierEvent& set, Verrin::Entities::Entity conceptEntity);
    void OnRevert(RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity conceptEntity);
    void PlayFeedback(Verrin::Entities::Entity conceptEntity, bool up);

    bool _implementing = false;
};

} // namespace WildWeave
