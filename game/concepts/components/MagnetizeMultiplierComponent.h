#pragma once
// Per-object factors of the magnetize spell's pull and push; absent, both are 1.
namespace WildWeave {

struct MagnetizeMultiplierComponent {
    float StrengthMultiplierPull = 1.0f;
    float StrengthMultiplierPush = 1.0f;
};

} // namespace WildWeave
