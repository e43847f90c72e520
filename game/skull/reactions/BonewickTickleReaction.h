#pragma once
// The skull giggles when it is tickled long enough, in a way its mood chooses, and cheers up. A scene
// component on the skull's object (beside its entity proxy, whose entity it is wired to at creation).
//
// Every frame, with dt the engine's unscaled frame time: while a cooldown remains it runs down by dt
// and nothing else happens. Otherwise, without an enabled IsBeingTickledComponent on the skull the
// tickling time falls by dt (not below 0), so a pause costs what it lasted; with one it grows by dt,
// and on reaching _minTickleTime it restarts at 0, _emotionalEffect is pushed on the skull, the giggle
// of the first _emotionalReactions entry whose ranges hold the skull's valence and arousal (its
// EntityEmotionComponent, or a neutral mood without one) is said, or none when no entry holds them,
// and the cooldown becomes a draw from _cooldownRange. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "game/skull/EmotionalValue.h"
#include "game/skull/EntityEmotion.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickTickleReaction final : public Verrin::Common::WiredComponent<BonewickTickleReaction> {
public:
    using Giggle = EmotionalValue<Engine::Handle<Verrin::Audio::AudioAsset>>;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickTickleReaction::_entity));
    }

    BonewickTickleReaction();
    static void CopyFields(const BonewickTickleReaction& from, BonewickTickleReaction& to);

    float _minTickleTime = 0.5f;
    std::vector<Giggle> _emotionalReactions;
    EmotionalEffect _emotionalEffect;
    Verrin::Common::Range _cooldownRange{1.0f, 2.0f};

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    float tickleTime() const noexcept { return _tickleTime; }
    float cooldown() const noexcept { return _cooldown; }

protected:
    void Update() override;

private:
    Verrin::Entities::Entity _entity;
    float _tickleTime = 0.0f;
    float _cooldown = 0.0f;
};

} // namespace WildWeave
