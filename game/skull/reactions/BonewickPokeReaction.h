#pragma once
// The skull complains when it is poked again and again. A scene component on the skull's object
// (beside its entity proxy, whose entity it is wired to at creation).
//
// Each EntityPokedEvent on the skull (After band, order 0) raises the poke count by one, before any
// gate. The complaint is said when the engine's unscaled time has reached the cooldown time, the count
// has reached _minPokes and the skull is not speaking; the count then restarts at 0 and the cooldown
// time becomes now plus a draw from _cooldownRange. Pokes the gates stop still count. Every frame the
// count halves over _pokeReactionHalfLifeDecay unscaled seconds and is exactly 0 once below 0.001.
// Subscribed while enabled; the count and the cooldown survive a disable. A missing line is an error
// of the editor data, logged as it wakes (the gates still run and nothing is said). Main thread only.
#include "engine/core/Handle.h"
#include "game/concepts/events/EntityPokedEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickPokeReaction final : public Verrin::Common::WiredComponent<BonewickPokeReaction> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickPokeReaction::_entity));
    }

    BonewickPokeReaction();
    static void CopyFields(const BonewickPokeReaction& from, BonewickPokeReaction& to);

    float _minPokes = 2.0f;
    float _pokeReactionHalfLifeDecay = 1.5f;
    Engine::Handle<Verrin::Audio::AudioAsset> _reaction;
    Verrin::Common::Range _cooldownRange{2.0f, 3.0f};

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    float pokes() const noexcept { return _pokes; }
    float cooldownTime() const noexcept { return _cooldownTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPoked(EntityPokedEvent& poked);

    Verrin::Entities::Entity _entity;
    float _pokes = 0.0f;
    float _cooldownTime = 0.0f;
    bool _subscribed = false;
};

} // namespace WildWeave
