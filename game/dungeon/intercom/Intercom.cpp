/*
 * Speaks lines through spawned sound entities and moves a meter bar with the loudness of the
 * newest one. Awake must come first: it fetches the entity OnEnable listens to and the full height
 * MeterRoutine scales. PlayTheSound keeps the sound in `_audioEntity`, where OnKilled finds it,
 * and hands a copy to MeterRoutine, which looks the source up again through SourceOf on every
 * frame.
 */
#include "game/dungeon/intercom/Intercom.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// One buffer serves all intercoms. MeterRoutine fills and sums it without yielding in between, so
// meters running on one thread never mix their bins.
std::array<float, Intercom::SampleCount> Intercom::_sampleBuffer{};

namespace {
// The source still playing this sound; null once it is gone or another sound took it.
Engine::AudioSource* SourceOf(const ::WildWeave::AudioEntity& sound) {
    if (!sound.IsValid()) return nullptr;
    Engine::Handle<Engine::AudioSource> handle;
    if (!sound.Entity.TryGetValue(handle)) return nullptr;
    Engine::AudioSource* source = handle.Get();
    // A live source is not enough: it may have passed to another sound, whose spectrum would then
    // move this meter.
    if (source == nullptr || !::WildWeave::AudioEntitySpawner::IsSourceOf(*source, sound.Entity)) return nullptr;
    return source;
}
} // namespace

Intercom::Intercom() {
    static const bool registered = (Engine::ComponentTypes::Register<Intercom>(&Intercom::CopyFields), true);
    (void)registered;
}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
Intercom::~Intercom() { OnDisable(); }

void Intercom::CopyFields(const Intercom& from, Intercom& to) {
    // Only editor data is copied; the entity, the subscription, the routine and the sound belong
    // to one instance.
    to._audioLevelTransform = from._audioLevelTransform;
    to._audioLevelLerpSpeed = from._audioLevelLerpSpeed;
    to._audioVolumeRange = from._audioVolumeRange;
}

void Intercom::Awake() {
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
    if (Engine::Transform* meter = _audioLevelTransform.Get()) {
        // Read before flattening: the other order would store 0, and every later height, a product
        // with it, would be 0.
        _audioLevelStartHeight = meter->localScale().y;
        SetMeterHeight(0.0f);
    }
}

void Intercom::OnEnable() {
    // Without an entity there is nothing to listen to, and a second enable must not add a second
    // listener.
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&Intercom::OnKilled>(_subscribed, this, 0);
}

void Intercom::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Intercom::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

void Intercom::OnKilled(::WildWeave::EntityKilledEvent&) {
    if (_audioEntity.IsValid()) _audioEntity.Stop();
}

void Intercom::SetMeterHeight(float y) {
    Engine::Transform* meter = _audioLevelTransform.Get();
    if (meter == nullptr) return;
    Engine::Vector3 scale = meter->localScale();
    scale.y = y;
    meter->SetLocalScale(scale);
}

void Intercom::PlayTheSound(::Verrin::Audio::AudioAsset* audioAsset) {
    if (audioAsset == nullptr) return;
    _audioEntity = ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audioAsset)
                       .WithParent(&transform())
                       .WithLocalPosition(Engine::Vector3::zero())
                       .SpawnedBy(_entity);
    // The old routine has to go first: both would write the same bar, and its end would flatten
    // the new line's meter.
    StopRoutine(_intercomPlayRoutine);
    _intercomPlayRoutine = {};
    // A disabled intercom still speaks; only its meter stays as it is.
    if (isActiveAndEnabled()) _intercomPlayRoutine = StartRoutine(MeterRoutine(_audioEntity));
}

Engine::Routine Intercom::MeterRoutine(::WildWeave::AudioEntity sound) {
    // The routine runs on this component and stops with it, so `this` outlives every resume.
    Engine::AudioSource* first = SourceOf(sound);
    // Taken once at the start. Without a source or clip it is 0, so the loop is skipped and the
    // bar goes flat.
    const float length = first != nullptr && first->clip() != nullptr ? first->clip()->length() : 0.0f;
    Engine::Transform* meter = _audioLevelTransform.Get();
    const Engine::Vector3 remembered = meter != nullptr ? meter->localScale() : Engine::Vector3::one();
    float counter = 0.0f;
    while (counter < length) {
        float mean = 0.0f;
        if (Engine::AudioSource* source = SourceOf(sound)) {
            source->GetSpectrumData(_sampleBuffer, 0, Engine::FFTWindow::Rectangular);
            float sum = 0.0f;
            for (float bin : _sampleBuffer) sum += std::fabs(bin);
            mean = sum / static_cast<float>(SampleCount);
        } else {
            // A stopped line reads as silence.
            _sampleBuffer.fill(0.0f);
        }
        const float target = _audioVolumeRange.InverseLerp(mean);
        const float dt = ::Verrin::Common::VerrinTime::unscaledDeltaTime().Value;
        // Moves a fraction of the way each frame: at speed 10 and dt 0.05 the factor is 0.5, so
        // from 0 towards 1 it goes 0.5, 0.75, 0.875. The clamp stops a long frame from
        // overshooting, and a dt of 0 leaves both level and counter unchanged.
        _prevVolume += (target - _prevVolume) * std::clamp(dt * _audioLevelLerpSpeed, 0.0f, 1.0f);
        if (Engine::Transform* bar = _audioLevelTransform.Get())
            bar->SetLocalScale({remembered.x, _audioLevelStartHeight * _prevVolume, remembered.z});
        counter += dt;
        co_yield nullptr;
    }
    // Reached only when the clip's length has run out; a stopped routine leaves the bar where it
    // was.
    SetMeterHeight(0.0f);
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
