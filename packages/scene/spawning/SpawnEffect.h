#pragma once
// A visual effect applied to an object when a spawn request is carried out. The base does nothing.
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Scene {

class SpawnEffect {
public:
    class Scale;
    class Particles;

    virtual ~SpawnEffect() = default;
    // Returns the effect itself.
    virtual SpawnEffect& OnSpawn(Engine::SceneObject& gameObject) {
        (void)gameObject;
        return *this;
    }
};

// Scaling in grows the object from 0.00001 back to the local scale it had; scaling out shrinks it to
// 0.00001. Both ease in along a sine over `_duration` seconds.
class SpawnEffect::Scale final : public SpawnEffect {
public:
    static constexpr float TinyScale = 0.00001f;

    Scale(float duration, bool scalingOut) : _duration(duration), _scalingOut(scalingOut) {}
    SpawnEffect& OnSpawn(Engine::SceneObject& gameObject) override;

    float _duration;
    bool _scalingOut;
};

// A pooled particle effect at the object's world pose, handed back after `_destroyTimer` seconds of
// game time.
class SpawnEffect::Particles final : public SpawnEffect {
public:
    Particles(const Engine::SceneObject* particlesPrefab, float destroyTimer)
        : _particlesPrefab(const_cast<Engine::SceneObject*>(particlesPrefab)), _destroyTimer(destroyTimer) {}
    SpawnEffect& OnSpawn(Engine::SceneObject& gameObject) override;

    Engine::Handle<Engine::SceneObject> _particlesPrefab;
    float _destroyTimer;
};

} // namespace Verrin::Scene
