/*
 * Switches balls in a cup to another physics layer and back. OnTriggerStay records an object,
 * changes its layer and restarts a timer shared by the whole list; FixedUpdate advances that timer
 * and restores the layers when it runs out. One object that keeps staying therefore holds back the
 * restore for the others too.
 */
#include "game/courtyard/golf/GolfHole.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

GolfHole::GolfHole() {
    static const bool registered = (Engine::ComponentTypes::Register<GolfHole>(&GolfHole::CopyFields), true);
    (void)registered;
}

void GolfHole::CopyFields(const GolfHole& from, GolfHole& to) {
    to._delayTime = from._delayTime;
    to._maxScaleOfObject = from._maxScaleOfObject;
}

void GolfHole::OnTriggerStay(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    // An entity without a ScaleComponent counts as fitting. The test also covers tracked objects,
    // so one that grows too large stops restarting the timer.
    Verrin::Entities::Components::ScaleComponent scale;
    // An enlarged ball does not fit.
    if (entity.TryGet(scale) && scale.Scale > _maxScaleOfObject) return;
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    if (object == nullptr) return;
    const bool tracked = std::any_of(_triggerEntities.begin(), _triggerEntities.end(),
                                     [&entity](const auto& entry) { return entry.first == entity; });
    if (!tracked) {
        // Only untracked objects are tested, since a tracked one has already been moved off layer
        // Ball. The layer must be stored before SetLayer overwrites it.
        if (object->layer() != GolfLayers::Ball) return;
        _triggerEntities.emplace_back(entity, object->layer());
        object->SetLayer(GolfLayers::Cup);
    }
    _delay = 0.0f;
    _isTriggered = true;
}

void GolfHole::FixedUpdate() {
    if (!_isTriggered) return;
    _delay += Engine::Time::fixedDeltaTime();
    if (_delay <= _delayTime) return;
    // Entities whose object no longer exists are skipped.
    for (const auto& [entity, layer] : _triggerEntities)
        if (Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity)) object->SetLayer(layer);
    _triggerEntities.clear();
    _isTriggered = false;
}

} // namespace WildWeave
