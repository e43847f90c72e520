/*
 * Registers the field tables of this namespace's components and of the DebugDecal record, tying
 * stored names to members. One guarded call does it all, and the private members are reachable
 * because the component classes name this function as a friend.
 */
#include "game/lit-decals/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/lit-decals/DebugDecalApplier.h"
#include "game/lit-decals/HitDecals.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/lit-decals/TestDecalBlit.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

void RegisterLitDecalFieldTables() {
    // The string is the key of the guard: the lambda holds every registration, so a table added
    // outside it would be registered again on a repeated call.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.LitDecal", [] {
        using Engine::FieldTableBuilder;
        using L = LitDecalRenderer;
        // Holds the settings plus Clear, which is reachable by name. The names are strings, so
        // renaming a member in C++ leaves the stored name as it was.
        FieldTableBuilder<L>("Verrin.WildWeave.Rendering.LitDecal.LitDecalRenderer", "WildWeave")
            .Field("_resolution", &L::_resolution)
            .Field("_wetMapResolution", &L::_wetMapResolution)
            .Field("_blitShader", &L::_blitShader)
            .Field("_dryDuration", &L::_dryDuration)
            .Field("_wetSmearMap", &L::_wetSmearMap)
            .Field("_wetSmearMapTiling", &L::_wetSmearMapTiling)
            .Field("_wetSmearAmount", &L::_wetSmearAmount)
            .Field("_wetSmearPower", &L::_wetSmearPower)
            .Field("_wetFadeDuration", &L::_wetFadeDuration)
            .Method("Clear", &L::Clear)
            .Register();
        using H = HitDecals;
        // The body handle and the time of the last impact are left out: Awake finds the one, and
        // the other starts at negative infinity.
        FieldTableBuilder<H>("Verrin.WildWeave.Rendering.LitDecal.HitDecals", "WildWeave")
            .Field("_litDecalRenderer", &H::_litDecalRenderer)
            .Field("_minImpactEnergy", &H::_minImpactEnergy)
            .Field("_decalMaterials", &H::_decalMaterials)
            .Field("_decalScale", &H::_decalScale)
            .Field("_decalDepth", &H::_decalDepth)
            .Field("_chanceOfDecal", &H::_chanceOfDecal)
            .Field("_cooldownDuration", &H::_cooldownDuration)
            .Register();
        // A plain struct rather than a component; it has a table because the applier below stores
        // a list of these records.
        FieldTableBuilder<DebugDecal>("Verrin.WildWeave.Rendering.LitDecal.DebugDecal", "WildWeave")
            .Field("Utterance", &DebugDecal::Utterance)
            .Field("AlbedoTexture", &DebugDecal::AlbedoTexture)
            .Field("PackedTexture", &DebugDecal::PackedTexture)
            .Field("SmoothnessMultiplier", &DebugDecal::SmoothnessMultiplier)
            .Field("ClearFirst", &DebugDecal::ClearFirst)
            .Register();
        // The element codec is spelled out for the vector of structs. The layer handle is not
        // stored, since Awake looks it up.
        FieldTableBuilder<DebugDecalApplier>("Verrin.WildWeave.Rendering.LitDecal.DebugDecalApplier", "WildWeave")
            .Field("_decals", &DebugDecalApplier::_decals, Engine::Codecs::List(Engine::Codecs::Struct<DebugDecal>()))
            .Register();
        using T = TestDecalBlit;
        FieldTableBuilder<T>("Verrin.WildWeave.Rendering.LitDecal.TestDecalBlit", "WildWeave")
            .Field("_litDecalRenderer", &T::_litDecalRenderer)
            .Field("_albedoTexture", &T::_albedoTexture)
            .Field("_packedTexture", &T::_packedTexture)
            .Field("_smoothnessMultiplier", &T::_smoothnessMultiplier)
            .Method("Blit", &T::Blit)
            .Method("Clear", &T::Clear)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Rendering::LitDecal
