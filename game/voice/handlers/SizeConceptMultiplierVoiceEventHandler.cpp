/*
 * Splits a shown-size command into two steps that share _lastSizeVector: CanCarryOut reads the
 * span from the gesture graphs, and ModifyMultiplier turns it into a multiplier for one entity.
 * CanCarryOut therefore has to run first. Amounts other than Contextual pass straight to the base
 * class in both.
 */
#include "game/voice/handlers/SizeConceptMultiplierVoiceEventHandler.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/gestures/BehaviorGraphExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;

bool SizeConceptMultiplierVoiceEventHandler::CanCarryOut(MultiplierVoiceCommand& voiceEvent) {
    // Cleared before the amount is looked at, so an ordinary command also drops the span of an
    // earlier one.
    _lastSizeVector.reset();
    if (voiceEvent.AmountModifier != Intents::AmountModifier::Contextual)
        return BaseConceptMultiplierMagicVoiceEventHandler::CanCarryOut(voiceEvent);
    if (_userHistory == nullptr) return false;
    for (const Engine::Handle<Gestures::BehaviorGraph>& handle : _sizeBehaviorGraphs) {
        Gestures::BehaviorGraph* graph = handle.Get();
        if (graph == nullptr) continue;
        try {
            if (!Gestures::BehaviorGraphExtensions::Evaluate(*graph, *_userHistory)) continue;
            _lastSizeVector = Gestures::BehaviorGraphExtensions::GetProperty<Engine::Vector3>(*graph, SizeVectorProperty, *_userHistory);
            break;
        } catch (const std::exception& error) {
            // A graph that cannot show a size is passed over.
            Engine::Log::Error("The size gesture '" + graph->name() + "' could not be read: " + error.what(), this);
        }
    }
    return _lastSizeVector.has_value();
}

void SizeConceptMultiplierVoiceEventHandler::ModifyMultiplier(Entity entity, bool increase,
                                                              const MultiplierVoiceCommand& voiceEvent) {
    if (voiceEvent.AmountModifier != Intents::AmountModifier::Contextual) {
        BaseConceptMultiplierMagicVoiceEventHandler::ModifyMultiplier(entity, increase, voiceEvent);
        return;
    }
    if (!_lastSizeVector.has_value()) return;
    const float span = _lastSizeVector->magnitude();
    Engine::Bounds bounds;
    // The negated comparison also catches NaN, which fails every ordering test; dividing by such a
    // span below would spoil the direction.
    if (!(span > 0.0f) || !std::isfinite(span) || !::Verrin::Entities::Components::TryGetBounds(entity, bounds)) return;
    const Entity conceptEntity = ::WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<::WildWeave::SizeConcept>(entity).Entity;
    bool present = false;
    const ::WildWeave::MultiplierComponent& current = conceptEntity.TryGetByRef<::WildWeave::MultiplierComponent>(present);
    const float multiplier = present ? current.Multiplier : 1.0f;
    // Rules out a division by zero or NaN in the next step.
    if (!(multiplier > 0.0f)) return;
    const Engine::Vector3 ownExtents = bounds.extents() / multiplier;
    const Engine::Vector3 direction = *_lastSizeVector / span;
    // Weighs the full size on each axis by the direction. A 0.2 m cube at multiplier 1 and a span
    // of (0.6, 0, 0) give 0.2 here, so the new multiplier is 0.6 / 0.2 = 3; with the same bounds
    // at multiplier 2 this is 0.1 and the result 6.
    const float ownSpan = Engine::Vector3::Scale(ownExtents * 2.0f, direction).magnitude();
    // A flat object seen edge on has no extent to scale.
    if (!(ownSpan > 0.0f)) return;
    ::WildWeave::SetEntityMultiplierEvent set{std::fabs(span / ownSpan)};
    EntityEvents::Invoke(set, conceptEntity, Entity::Null);
}

} // namespace Verrin::WildWeave::Voice
