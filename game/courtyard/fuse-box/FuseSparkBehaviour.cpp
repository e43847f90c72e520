/*
 * Counts game time up to a random wait, fires a spark and draws the next wait. Awake sets aside
 * the child that Update clones, and Start looks up the particle system and draws the first wait,
 * so both have to run before the first Update.
 */
#include "game/courtyard/fuse-box/FuseSparkBehaviour.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"

namespace WildWeave {

FuseSparkBehaviour::FuseSparkBehaviour() {
    static const bool registered = (Engine::ComponentTypes::Register<FuseSparkBehaviour>(), true);
    (void)registered;
}

void FuseSparkBehaviour::Awake() {
    // Without a child _child stays empty, and Update then sparks with particles and sound alone.
    if (transform().childCount() == 0) return;
    Engine::SceneObject& child = transform().GetChild(0).sceneObject();
    child.SetActive(false);
    _child = Engine::Handle<Engine::SceneObject>(&child);
}

void FuseSparkBehaviour::Start() {
    _source = Engine::Handle<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    _system = Engine::Handle<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
    _randomTime = Engine::Random::Range(1.0f, 2.0f);
    Engine::Object::Destroy(&sceneObject(), Lifetime);
}

void FuseSparkBehaviour::Update() {
    _timer += Engine::Time::deltaTime();
    if (_timer < _randomTime) return;
    ++_sparks;
    if (Engine::ParticleSystem* system = _system.Get()) system->Play();
    if (!sparkSounds.empty())
        if (Verrin::Audio::AudioAsset* sound = sparkSounds.front().Get())
            AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(_entity);
    if (const Engine::SceneObject* spark = _child.Get()) {
        Engine::SceneObject* copy = Engine::Instantiate(*spark, &transform(), false);
        if (copy != nullptr) {
            // The template itself stays inactive, so it is the copy that gets switched on.
            copy->SetActive(true);
            Engine::Object::Destroy(copy, SparkShown);
        }
    }
    // The overshoot is dropped, not carried over, so a frame gives at most one spark: a wait of
    // 1.00 s reached at 1.02 s restarts from 0.
    _timer = 0.0f;
    _randomTime = Engine::Random::Range(0.5f, 5.0f);
}

} // namespace WildWeave
