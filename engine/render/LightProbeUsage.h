#pragma once
// How a renderer or a draw takes its light from the light probes.
namespace Engine {

enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };

} // namespace Engine
