/*
 * Turns boiling into a stream of point forces, driven wholly by the surface's update event rather
 * than by a frame callback of its own. Forces pushed from the handler join the surface's queue
 * before that same update draws it. While the effect is disabled, its bubbles neither age nor
 * push.
 */
#include "packages/wave-propagation/BoilingWaterEffect.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace Verrin::WavePropagation {

namespace {
float Draw(Engine::RandomGenerator& random, const Common::Range& range) {
    return range.min + (range.max - range.min) * random.NextFloat();
}
// Draws points in the enclosing square until one falls inside the circle, which spreads them
// evenly over the disc. The number of random draws per call therefore varies.
Engine::Vector2 InsideUnitCircle(Engine::RandomGenerator& random) {
    for (;;) {
        const Engine::Vector2 p(random.NextFloat() * 2.0f - 1.0f, random.NextFloat() * 2.0f - 1.0f);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
} // namespace

float Bubble::CurrentRadius() const noexcept { return _endRadius * Engine::Mathf::Clamp01(ElapsedLife()); }

Engine::Delegate<void(WavePropagation&, float)> BoilingWaterEffect::UpdateHandler() {
    return Engine::Delegate<void(WavePropagation&, float)>::From<&BoilingWaterEffect::OnSurfaceUpdate>(this);
}

void BoilingWaterEffect::OnEnable() {
    if (WavePropagation* surface = _REF_wavePropagation.Get()) surface->UpdateEvent.Add(UpdateHandler());
}

void BoilingWaterEffect::OnDisable() {
    if (WavePropagation* surface = _REF_wavePropagation.Get()) surface->UpdateEvent.Remove(UpdateHandler());
}

void BoilingWaterEffect::OnSurfaceUpdate(WavePropagation& surface, float seconds) {
    const float now = Engine::Time::time();
    if (now >= _nextSpawnTime) {
        const Engine::Vector2 position = Engine::Vector2(0.5f, 0.5f) + InsideUnitCircle(_random) * 0.5f;
        const float lifetime = Draw(_random, _boilSettings.LifetimeRange);
        const float endRadius = Draw(_random, _boilSettings.RadiusRange);
        const float magnitude = Draw(_random, _boilSettings.MagnitudeRange);
        _bubbles.emplace_back(position, lifetime, endRadius, magnitude);
        // A draw of 0.4 s with a multiplier of 2 gives 0.2 s. At most one bubble comes up per
        // update, however late the update is.
        _nextSpawnTime = now + Draw(_random, _boilSettings.RateRange) / _bubbleRateMultiplier;
    }
    const float age = surface.UpdateTime() > 0.0f ? seconds : Engine::Time::deltaTime();
    for (Bubble& bubble : _bubbles) {
        bubble.Update(age);
        const float elapsed = bubble.ElapsedLife();
        surface.ApplyForce(bubble.position(), bubble.magnitude() * elapsed, bubble.CurrentRadius(), _boilSettings.StartFade);
    }
    // Removal follows the push, so a bubble pushes once more in the update that ends its life.
    std::erase_if(_bubbles, [](const Bubble& bubble) { return bubble.HasSurfaced(); });
}

} // namespace Verrin::WavePropagation
