#pragma once
// Whether and how a renderer casts shadows.
namespace Engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

} // namespace Engine
