/*
 * Keeps the skull's valence and arousal in a component on its entity, the one copy of the state
 * that the event and frame methods share. Awake finds the entity and seeds the component, so it
 * has to run before OnEnable can subscribe. From then on OnEmotionalEvent pushes the state and
 * Update decays it, both by writing through a reference into the component, and Update ends by
 * refreshing the debug readout.
 */
#include "game/skull/BonewickEmotionHandler.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

namespace {

std::string HexRgba(const Engine::Color& color) {
    // Clamping first keeps each channel to two hex digits: 0.6 gives 153, printed as 99, and 1.5
    // is held at 1 and gives FF.
    const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

} // namespace

BonewickEmotionHandler::BonewickEmotionHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickEmotionHandler>(&BonewickEmotionHandler::CopyFields), true);
    (void)registered;
}

// Only authored settings are copied; the entity and the subscription flag stay the target's own,
// to be set by its Awake and OnEnable.
void BonewickEmotionHandler::CopyFields(const BonewickEmotionHandler& from, BonewickEmotionHandler& to) {
    to._startEmotion = from._startEmotion;
    to._valenceDecayTime = from._valenceDecayTime;
    to._arousalDecayTime = from._arousalDecayTime;
    to._valenceGradient = from._valenceGradient;
    to._arousalGradient = from._arousalGradient;
    to._debugText = from._debugText;
}

void BonewickEmotionHandler::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull()) {
        Engine::Log::Error("The emotion handler on '" + sceneObject().name() + "' has no entity proxy on its object.");
        return;
    }
    if (!_entity.Has<EntityEmotionComponent>(true))
        _entity.Add(EntityEmotionComponent{_startEmotion.Valence, _startEmotion.Arousal});
}

void BonewickEmotionHandler::OnEnable() {
    // The flag pairs each subscription with one removal, so repeated calls neither listen twice
    // nor remove twice.
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickEmotionHandler::OnEmotionalEvent>(_entity, this, 0);
}

void BonewickEmotionHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickEmotionHandler::OnEmotionalEvent>(_entity, this);
}

void BonewickEmotionHandler::OnEmotionalEvent(EntityEmotionalEvent& entityEvent) {
    bool exists = false;
    EntityEmotionComponent& state = _entity.TryGetByRef<EntityEmotionComponent>(exists);
    if (!exists) return;
    state = ApplyEmotionalEffect(state, entityEvent.EmotionalEffect);
}

void BonewickEmotionHandler::Update() {
    if (_entity.IsNull()) return;
    bool exists = false;
    EntityEmotionComponent& state = _entity.TryGetByRef<EntityEmotionComponent>(exists);
    if (!exists) return;
    state = DecayEmotion(state, Engine::Time::unscaledDeltaTime(), _valenceDecayTime, _arousalDecayTime);
    if (Engine::RichText* text = _debugText.Get()) text->SetText(DebugReadout(state));
}

std::string BonewickEmotionHandler::DebugReadout(const EntityEmotionComponent& state) const {
    // Valence from -1 to 1 is shifted onto the gradient's 0 to 1, so 0.6 samples at 0.8, while
    // arousal is sampled as it is; both print as percentages, 0.6 as 60.00.
    return fmt::format("Valence: <color=#{}>{:.2f} %</color>\nArousal: <color=#{}>{:.2f} %</color>",
                       HexRgba(_valenceGradient.Evaluate(state.Valence * 0.5f + 0.5f)), state.Valence * 100.0f,
                       HexRgba(_arousalGradient.Evaluate(state.Arousal)), state.Arousal * 100.0f);
}

} // namespace WildWeave
