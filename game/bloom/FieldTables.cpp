/*
 * Ties each stored name of AlphaBloom to its getter and setter under a guarded registration, so
 * values read from a file pass the same checks as values set in code.
 */
#include "game/bloom/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/bloom/AlphaBloom.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Rendering {

void RegisterBloomFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.Bloom", [] {
        using B = AlphaBloom;
        // The strings are the names that stored data uses, so they must not change along with the
        // members. The threshold's setter only stores; enabling the bloom publishes it.
        Engine::FieldTableBuilder<B>("Verrin.WildWeave.Rendering.AlphaBloom", "WildWeave")
            .Field("_arrayShader", &B::arrayShader, [](B& b, std::string v) { b.SetArrayShader(std::move(v)); })
            .Field("_2dShader", &B::twoDShader, [](B& b, std::string v) { b.Set2DShader(std::move(v)); })
            .Field("blurIterations", &B::blurIterations, &B::SetBlurIterations)
            .Field("blurDownSample", &B::blurDownSample, &B::SetBlurDownSample)
            .Field("bloomIntensity", &B::bloomIntensity, &B::SetBloomIntensity)
            .Field("bloomThreshold", &B::bloomThreshold, &B::SetBloomThreshold)
            .Field("bloomDistanceMultiplier", &B::bloomDistanceMultiplier, &B::SetBloomDistanceMultiplier)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Rendering
