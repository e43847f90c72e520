#pragma once
// Damage moves the skull's emotion: on EntityDamagedEvent raised on the skull's entity (After band,
// order 0) it pushes {Valence: _damageToValenceRemap(amount), MaxValence: _maxValence, Arousal:
// _damageToArousalRemap(amount), MaxArousal: _maxArousal} to that entity as an EntityEmotionalEvent.
// Without an entity proxy on its object it does nothing (logged at Awake). Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/skull/EntityEmotion.h"
#include "packages/common/math/RemapRange.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickEmotionalDamage final : public Engine::SceneComponent {
public:
    BonewickEmotionalDamage();
    static void CopyFields(const BonewickEmotionalDamage& from, BonewickEmotionalDamage& to);

    float _maxValence = 1.0f;
    float _maxArousal = 1.0f;
    Verrin::Common::RemapRange _damageToValenceRemap;
    Verrin::Common::RemapRange _damageToArousalRemap;

    // The push a damage of this amount makes.
    EmotionalEffect EffectOf(float damageAmount) const noexcept;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(EntityDamagedEvent& entityEvent);

    Verrin::Entities::Entity _entity;
    bool _subscribed = false;
};

} // namespace WildWeave
