/*
 * Describes the water components to the engine's field tables and teaches the data asset loader to
 * build their simulation textures. The tables tie names in the data to members, which is how the
 * surface, its audio and the boiling effect get their settings and references. The texture type
 * works in two steps: one callback creates a texture with defaults, the other applies the optional
 * JSON keys to it.
 */
#include "packages/wave-propagation/FieldTables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/wave-propagation/BoilingWaterEffect.h"
#include "packages/wave-propagation/WavePropagation.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"
#include "packages/wave-propagation/WavePropagationAudio.h"
#include "packages/wave-propagation/WavePropagationCollisionCamera.h"

namespace Verrin::WavePropagation {

// The classes whose private members are listed here name this function as a friend, so the member
// pointers have to be taken inside it. Moving a table to another function would need a matching
// friend declaration.
void RegisterWavePropagationFieldTables() {
    // The key makes repeated calls harmless: the tables are built the first time only.
    Engine::FieldTables::RegisterOnce("Verrin.WavePropagation", [] {
        using Engine::FieldTableBuilder;
        // The strings are the names used in the data and the member pointers are the C++ side.
        // Renaming a member is free, but changing a string cuts off existing data that uses it.
        FieldTableBuilder<WavePropagation>("Verrin.WavePropagation.WavePropagation", "Verrin.WavePropagation")
            .Field("_updateTime", &WavePropagation::_updateTime)
            .Field("_REF_waveCollisionTexture", &WavePropagation::_REF_waveCollisionTexture)
            .Field("_REF_wavePropagationTexture", &WavePropagation::_REF_wavePropagationTexture)
            .Field("_REF_depthCollisionCamera", &WavePropagation::_REF_depthCollisionCamera)
            .Field("_REF_depthOnlyShader", &WavePropagation::_REF_depthOnlyShader)
            .Field("_REF_localSurfaceTransform", &WavePropagation::_REF_localSurfaceTransform)
            .Field("_delayInitializeTime", &WavePropagation::_delayInitializeTime)
            .Field("_quadMesh", &WavePropagation::_quadMesh)
            .Field("_applyForceMaterial", &WavePropagation::_applyForceMaterial)
            .Field("_audio", &WavePropagation::_audio)
            .Field("_splashVelocityRange", &WavePropagation::_splashVelocityRange)
            .Register();
        FieldTableBuilder<BoilSettings>("Verrin.WavePropagation.BoilSettings", "Verrin.WavePropagation")
            .Field("RadiusRange", &BoilSettings::RadiusRange)
            .Field("LifetimeRange", &BoilSettings::LifetimeRange)
            .Field("MagnitudeRange", &BoilSettings::MagnitudeRange)
            .Field("StartFade", &BoilSettings::StartFade)
            .Field("RateRange", &BoilSettings::RateRange)
            .Register();
        // The settings are a nested struct, so this field names a struct codec explicitly; the
        // codec is typed on BoilSettings, whose own table is registered just above.
        FieldTableBuilder<BoilingWaterEffect>("Verrin.WavePropagation.BoilingWaterEffect", "Verrin.WavePropagation")
            .Field("_REF_wavePropagation", &BoilingWaterEffect::_REF_wavePropagation)
            .Field("_boilSettings", &BoilingWaterEffect::_boilSettings, Engine::Codecs::Struct<BoilSettings>())
            .Field("_bubbleRateMultiplier", &BoilingWaterEffect::_bubbleRateMultiplier)
            .Register();
        FieldTableBuilder<WavePropagationAudio>("Verrin.WavePropagation.WavePropagationAudio", "Verrin.WavePropagation")
            .Field("_REF_audioSource", &WavePropagationAudio::_REF_audioSource)
            .Field("_REF_wavePropagationTexture", &WavePropagationAudio::_REF_wavePropagationTexture)
            .Field("_platformMask", &WavePropagationAudio::_platformMask)
            .Field("_volumeValueRange", &WavePropagationAudio::_volumeValueRange)
            .Field("_volumeFadeDuration", &WavePropagationAudio::_volumeFadeDuration)
            .Field("_volumeMovingAverageCapacity", &WavePropagationAudio::_volumeMovingAverageCapacity)
            .Field("_splashRange", &WavePropagationAudio::_splashRange)
            .Field("_splashResetThreshold", &WavePropagationAudio::_splashResetThreshold)
            .Field("_splashVolumeRange", &WavePropagationAudio::_splashVolumeRange)
            .Field("_splashInterval", &WavePropagationAudio::_splashInterval)
            .Field("_REF_splashClips", &WavePropagationAudio::_REF_splashClips)
            .Field("_pitchFromVolumeRange", &WavePropagationAudio::_pitchFromVolumeRange)
            .Field("_pitchRange", &WavePropagationAudio::_pitchRange)
            .Register();
        // No fields are listed, but registering still makes the type known by its name.
        FieldTableBuilder<WavePropagationCollisionCamera>("Verrin.WavePropagation.WavePropagationCollisionCamera",
                                                          "Verrin.WavePropagation")
            .Register();
    });
}

void AddWavePropagationAssetTypes(Common::DataAssetLoader& loader) {
    loader.AddType(
        "CustomRenderTexture",
        [](const std::string& name) -> Engine::Object* {
            // With its mip chain, so that the 1 x 1 average of the surface can be read back.
            Engine::RenderTextureDescriptor descriptor;
            // Halving 128 seven times reaches 1, so the chain has eight levels and the average
            // sits in level 7. A size that is not a power of two would round down on the way and
            // skew that average.
            descriptor.width = descriptor.height = 128;
            // Half floats can hold negative values and values above 1, which an 8-bit format would
            // clamp.
            descriptor.colorFormat = Engine::RenderTextureFormat::ARGBHalf;
            descriptor.useMipMap = true;
            auto* texture = new Engine::CustomRenderTexture(descriptor);
            texture->SetName(name);
            // With two buffers a shader can read the previous state of the texture while it writes
            // the next one.
            texture->SetDoubleBuffered(true);
            // On demand means that the texture changes only when code asks for it, so the surface
            // alone decides when and how many steps the waves advance.
            texture->SetUpdateMode(Engine::CustomRenderTextureUpdateMode::OnDemand);
            texture->SetInitializationMode(Engine::CustomRenderTextureUpdateMode::OnDemand);
            return texture;
        },
        [](const nlohmann::json& json, Engine::Object& asset) {
            // The cast is unchecked and relies on the creator above, registered under the same
            // type name, having made the object.
            auto& texture = static_cast<Engine::CustomRenderTexture&>(asset);
            // A missing key leaves the creator's default in place; a value that is not a boolean
            // makes the JSON library throw.
            if (auto it = json.find("doubleBuffered"); it != json.end()) texture.SetDoubleBuffered(it->get<bool>());
            if (auto it = json.find("initializationColor"); it != json.end()) {
                const auto c = it->get<std::vector<float>>();
                // Checked before indexing: [0, 0, 0] has three entries, and c[3] would read past
                // the end.
                if (c.size() != 4) throw std::invalid_argument("'initializationColor' needs four numbers");
                texture.SetInitializationColor(Engine::Color(c[0], c[1], c[2], c[3]));
            }
        });
}

} // namespace Verrin::WavePropagation
