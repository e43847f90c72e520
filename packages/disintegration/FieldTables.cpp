/*
 * Registers the effect's fields and its play method under string names, and teaches the asset
 * loader to build distance textures from JSON. The two functions are independent of each other. A
 * texture loaded here supplies the raw bytes that DisintegrationParticleEffect::Init compares with
 * its texel count and copies.
 */
#include "packages/disintegration/FieldTables.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/disintegration/DisintegrationParticleEffect.h"

namespace Verrin::Disintegration {

void RegisterDisintegrationFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Disintegration", [] {
        using Effect = DisintegrationParticleEffect;
        // The members listed are private; the class names the enclosing function as a friend, and
        // the lambda shares that access. The string names are separate from the member names, so
        // renaming a member does not change them.
        Engine::FieldTableBuilder<Effect>("Verrin.Disintegration.DisintegrationParticleEffect", "Verrin.Disintegration")
            .Field("_effectDuration", &Effect::_effectDuration)
            .Field("_radiusWidth", &Effect::_radiusWidth)
            .Field("_cutoutMaxRadius", &Effect::_cutoutMaxRadius)
            .Field("_pixelDistanceTex", &Effect::_pixelDistanceTex)
            .Method("PlayEffect", &Effect::PlayEffect)
            .Register();
    });
}

void AddDisintegrationAssetTypes(Common::DataAssetLoader& loader) {
    loader.AddType(
        "DistanceTexture",
        [](const std::string& name) -> Engine::Object* {
            // Starts as a 1×1 texture carrying only its name; the second callback gives it its
            // real size and content.
            auto* texture = new Engine::Texture2D(1, 1, Engine::TextureFormat::Alpha8, false);
            texture->SetName(name);
            return texture;
        },
        [](const nlohmann::json& json, Engine::Object& asset) {
            // The cast is unchecked and relies on the asset being the Texture2D made by the first
            // callback. All checks below come before the texture is touched, so rejected data
            // leaves it as it was.
            auto& texture = static_cast<Engine::Texture2D&>(asset);
            const int width = json.at("width").get<int>();
            const int height = json.at("height").get<int>();
            if (width < 1 || height < 1 || width > 4096 || height > 4096)
                throw Engine::ArgumentException("A distance texture's width and height must be 1 to 4096.");
            // Read as int so that 256 or -1 reaches the range check below instead of being
            // narrowed to a valid-looking byte.
            const auto bytes = json.at("bytes").get<std::vector<int>>();
            if (bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
                throw Engine::ArgumentException("A distance texture needs one byte per texel.");
            std::vector<uint8_t> raw;
            raw.reserve(bytes.size());
            for (const int b : bytes) {
                if (b < 0 || b > 255) throw Engine::ArgumentException("A distance is a byte, 0 to 255.");
                raw.push_back(static_cast<uint8_t>(b));
            }
            // The new size has to be set before the raw bytes are loaded, since they are counted
            // for width × height texels.
            texture.Reinitialize(width, height, Engine::TextureFormat::Alpha8, false);
            texture.LoadRawTextureData(raw);
            texture.Apply();
        });
}

} // namespace Verrin::Disintegration
