#pragma once
// The trigger inside a cup. An object of an entity staying in it, on layer GolfLayers::Ball and no larger
// than _maxScaleOfObject (its ScaleComponent), is moved to layer GolfLayers::Cup, so that it drops
// through the cup's cover; the layer it had is remembered. Once no tracked object has stayed for
// _delayTime seconds, every tracked object gets its layer back at once. An object already tracked stays
// tracked whatever its layer. `_entity` is wired from the own object or its nearest parent. Physics steps.
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class GolfHole final : public Verrin::Common::WiredComponent<GolfHole> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&GolfHole::_entity));
    }

    GolfHole();
    static void CopyFields(const GolfHole& from, GolfHole& to);

    // The tracked objects' entities with the layers they had.
    const std::vector<std::pair<Verrin::Entities::Entity, int>>& TriggerEntities() const noexcept { return _triggerEntities; }
    bool IsTriggered() const noexcept { return _isTriggered; }

    float _delayTime = 1.0f;
    float _maxScaleOfObject = 0.4f;

protected:
    void FixedUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    std::vector<std::pair<Verrin::Entities::Entity, int>> _triggerEntities;
    Verrin::Entities::Entity _entity;
    float _delay = 0.0f;
    bool _isTriggered = false;
};

} // namespace WildWeave
