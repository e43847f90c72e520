#pragma once
// The dart board's answer to a bullseye: on DartBoardCenterHitEntityEvent on its own entity (the
// bullseye's, After band, order 0) it spawns _hitEffect at the board with identity rotation and plays
// _hitAudio there, both spawned by the board's entity. `_entity` is wired from the own object.
// Main thread only.
#include "engine/core/Handle.h"
#include "game/courtyard/darts/DartEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class DartBoardEffects final : public Verrin::Common::WiredComponent<DartBoardEffects> {
public:
    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&DartBoardEffects::_entity)); }

    DartBoardEffects();
    static void CopyFields(const DartBoardEffects& from, DartBoardEffects& to);

    Verrin::Common::Prefab _hitEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _hitAudio;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHit(DartBoardCenterHitEntityEvent& event, Verrin::Entities::Entity target);

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
