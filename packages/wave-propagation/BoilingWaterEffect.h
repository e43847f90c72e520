#pragma once
// Bubbles rising through a water surface: at each surface update while enabled, a new bubble comes up
// once the time reaches the next spawn time (at a random point of the disc inscribed in the surface,
// its lifetime, end radius and magnitude drawn from the settings; the next one after a draw from the
// rate range divided by the rate multiplier); every bubble ages by the time since the last update and
// pushes the surface with its magnitude × elapsed life over a radius growing to its end radius; bubbles
// that have lived their lifetime go.
//
// A surface that updates on every collision-camera render (`UpdateTime()` 0) tells its listeners 0
// seconds; bubbles then age by the frame time instead, so they still grow and leave rather than pile up.
// Bubbles draw from a random stream of the effect's own. Main thread.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Vector2.h"
#include "packages/common/math/Range.h"
#include "packages/wave-propagation/WavePropagation.h"

namespace Verrin::WavePropagation {

struct BoilSettings {
    Common::Range RadiusRange;
    Common::Range LifetimeRange;
    Common::Range MagnitudeRange;
    float StartFade = 0.0f;
    // Seconds between bubbles.
    Common::Range RateRange;

    // Every range and StartFade zero.
    static BoilSettings Zero() { return {}; }
};

class Bubble {
public:
    Bubble(Engine::Vector2 position, float lifetime, float endRadius, float magnitude)
        : _position(position), _lifetime(lifetime), _endRadius(endRadius), _magnitude(magnitude) {}

    Engine::Vector2 position() const noexcept { return _position; }
    float magnitude() const noexcept { return _magnitude; }
    float ElapsedLife() const noexcept { return _currentLife / _lifetime; }
    float CurrentRadius() const noexcept;
    bool HasSurfaced() const noexcept { return _currentLife >= _lifetime; }
    void Update(float deltaTime) noexcept { _currentLife += deltaTime; }

private:
    Engine::Vector2 _position;
    float _lifetime = 0.0f;
    float _endRadius = 0.0f;
    float _magnitude = 0.0f;
    float _currentLife = 0.0f;
};

class BoilingWaterEffect : public Engine::SceneComponent {
public:
    float BubbleRateMultiplier() const noexcept { return _bubbleRateMultiplier; }
    void SetBubbleRateMultiplier(float value) noexcept { _bubbleRateMultiplier = value; }
    void SetBoilSettings(const BoilSettings& boilSettings) { _boilSettings = boilSettings; }
    const BoilSettings& boilSettings() const noexcept { return _boilSettings; }
    const std::vector<Bubble>& bubbles() const noexcept { return _bubbles; }

    // Editor data.
    void SetWavePropagation(WavePropagation* surface) { _REF_wavePropagation = Engine::Handle<WavePropagation>(surface); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterWavePropagationFieldTables();
    void OnSurfaceUpdate(WavePropagation& surface, float seconds);
    Engine::Delegate<void(WavePropagation&, float)> UpdateHandler();

    Engine::Handle<WavePropagation> _REF_wavePropagation;
    BoilSettings _boilSettings;
    std::vector<Bubble> _bubbles;
    float _bubbleRateMultiplier = 1.0f;
    float _nextSpawnTime = 0.0f;
    // Bubbles draw from a stream of their own, so that boiling never shifts the game's random draws.
    Engine::RandomGenerator _random;
};

} // namespace Verrin::WavePropagation
