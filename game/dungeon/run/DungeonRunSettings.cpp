/*
 * Applies configured fog and lighting to the scene, takes down a flow and rounds ranges. The
 * functions keep no state of their own; the results land in the global render settings, the
 * baked-light tint, the probe or the caller's handle.
 */
#include "game/dungeon/run/DungeonRunSettings.h"

#include "engine/render/RenderSettings.h"
#include "packages/rendering/BakedLightModifier.h"

namespace WildWeave::DungeonRunSettings {

void ApplyFog(const DungeonFogSetting& fog) {
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogColor(fog._FogColor);
    Engine::RenderSettings::SetFogStartDistance(fog._FogDensity.min);
    Engine::RenderSettings::SetFogEndDistance(fog._FogDensity.max);
}

void ApplyLighting(const LightingSetting& lighting, Engine::ReflectionProbe* probe) {
    Verrin::Rendering::BakedLightModifier::SetColor(lighting._BakedLightColor);
    if (probe == nullptr) return;
    probe->SetCustomBakedTexture(lighting._ReflectionCubemap.Get());
    probe->SetIntensity(lighting._ReflectionIntensity);
}

void EndFlow(Engine::Handle<Engine::DungeonFlow>& flow, Engine::RuntimeDungeon* dungeon) {
    Engine::DungeonFlow* ended = flow.Get();
    // Cleared before the destruction, so the caller's handle never refers to an ended flow.
    flow = nullptr;
    if (ended == nullptr) return;
    // A generator that has since been given another flow keeps it.
    if (dungeon != nullptr && dungeon->generator().dungeonFlow().Get() == ended) dungeon->generator().SetDungeonFlow(nullptr);
    DungeonFlowCreator::DestroyDungeonFlow(ended);
}

// For example, 2.5 to 3.5 becomes 2 to 4.
Engine::IntRange Rounded(const Verrin::Common::Range& range) {
    return {RoundToEven(range.min), RoundToEven(range.max)};
}

} // namespace WildWeave::DungeonRunSettings
