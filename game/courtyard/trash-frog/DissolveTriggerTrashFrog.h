#pragma once
// The dissolving bottom of the trash frog's bin. An object that falls into its trigger (not immune to
// transmutation, not marked for the lid) is announced at the bottom, listed once and held kinematic;
// one that leaves is unlisted and gets back the kinematic state it had. When the frog starts munching
// (a TrashFrogMunchingEvent whose source is the frog, the nearest ancestor's entity) every listed object
// that still exists shrinks to 0.001 over _dissolveTime and is destroyed after _dissolveTime of real
// time; the list is then empty. Main thread only.
#include <vector>

#include "engine/physics/Collider.h"
#include "game/courtyard/trash-frog/TrashFrogEvents.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class DissolveTriggerTrashFrog final : public Verrin::Common::WiredComponent<DissolveTriggerTrashFrog> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&DissolveTriggerTrashFrog::_entity));
    }

    DissolveTriggerTrashFrog();
    static void CopyFields(const DissolveTriggerTrashFrog& from, DissolveTriggerTrashFrog& to);

    float _dissolveTime = 1.0f;

    struct Listed {
        Verrin::Entities::Entity Entity;
        // The body's kinematic flag before the bottom held it.
        bool WasKinematic = false;
    };
    const std::vector<Listed>& dissolveObjectsList() const noexcept { return _dissolveObjectsList; }
    Verrin::Entities::Entity frogEntity() const noexcept { return _entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void OnMunching(TrashFrogMunchingEvent& munching);
    // The entity of a collider that the bottom takes: not a trigger, of an entity, not for the lid.
    bool Takes(const Engine::Collider& other, Verrin::Entities::Entity& entity) const;

    Verrin::Entities::Entity _entity;
    std::vector<Listed> _dissolveObjectsList;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
