#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each sorted by time, and a blend mode.
// Blend interpolates between the two neighbouring keys; Fixed takes the first key at or after the time.
// Before the first key and after the last one the end keys hold; without keys a gradient is opaque white.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend)
        : _mode(mode) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }

    const std::vector<GradientColorKey>& colorKeys() const noexcept { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const noexcept { return _alphaKeys; }
    // Keys are sorted by time (stable, so equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        _colorKeys = std::move(colorKeys);
        _alphaKeys = std::move(alphaKeys);
        std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                         [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
        std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                         [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    }
    GradientMode mode() const noexcept { return _mode; }
    void SetMode(GradientMode mode) noexcept { _mode = mode; }

    // The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const {
        const float t = Mathf::Clamp01(time);
        Color c = Color::white();
        if (!_colorKeys.empty()) {
            std::size_t i = 0;
            float f = 0.0f;
            Locate(_colorKeys, t, i, f);
            const Color rgb = f == 0.0f ? _colorKeys[i].color : Color::LerpUnclamped(_colorKeys[i - 1].color, _colorKeys[i].color, f);
            c.r = rgb.r;
            c.g = rgb.g;
            c.b = rgb.b;
        }
        if (!_alphaKeys.empty()) {
            std::size_t i = 0;
            float f = 0.0f;
            Locate(_alphaKeys, t, i, f);
            c.a = f == 0.0f ? _alphaKeys[i].alpha : _alphaKeys[i - 1].alpha + (_alphaKeys[i].alpha - _alphaKeys[i - 1].alpha) * f;
        }
        return c;
    }

private:
    // The key to read at `t` and, when blending with the key before it, the blend share (0: the key alone).
    template <class Key>
    void Locate(const std::vector<Key>& keys, float t, std::size_t& index, float& share) const {
        share = 0.0f;
        index = keys.size() - 1;
        if (t <= keys.front().time) {
            index = 0;
            return;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            index = i;
            if (_mode == GradientMode::Fixed) return;
            const float span = keys[i].time - keys[i - 1].time;
            share = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return;
        }
    }

    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

} // namespace Engine
