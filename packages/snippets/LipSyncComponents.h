#pragma once
// Entity components of a speaking entity that the lip-sync driver reads (LipSync.h).
namespace Verrin::Snippets {

// Scales the measured audio level before it opens the jaw.
struct LipSyncMultiplierComponent {
    float Multiplier = 1.0f;

    constexpr LipSyncMultiplierComponent() noexcept = default;
    constexpr explicit LipSyncMultiplierComponent(float multiplier) noexcept : Multiplier(multiplier) {}
};

// While present the jaw is held open at this fraction of its maximum instead of following the audio.
struct LipSyncOverrideJawComponent {
    float OpenAmount = 0.0f;

    constexpr LipSyncOverrideJawComponent() noexcept = default;
    constexpr explicit LipSyncOverrideJawComponent(float openAmount) noexcept : OpenAmount(openAmount) {}
};

} // namespace Verrin::Snippets
