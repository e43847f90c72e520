/*
 * Describes the stored fields of the scene lighting components to the engine, by name, so that
 * scene and template files can fill them. One guarded call registers the whole group, nested
 * structs included, and a few methods are registered by name as well.
 */
#include "game/scene-lighting/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/scene-lighting/CustomAmbientLights.h"
#include "game/scene-lighting/CustomRendererLightProbe.h"
#include "game/scene-lighting/ShaderPrewarmer.h"

namespace Verrin::WildWeave::Rendering {

void RegisterSceneLightingFieldTables() {
    // The key stands for the whole group: once it has been registered, further calls leave the
    // tables as they are.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.SceneLighting", [] {
        using Engine::FieldTableBuilder;
        using Light = CustomAmbientLights::CustomLight;
        // The strings are the names that stored data refers to, so renaming a C++ member must
        // leave its string alone or existing files lose that value.
        FieldTableBuilder<Light>("Verrin.WildWeave.Rendering.CustomAmbientLights.CustomLight", "WildWeave")
            .Field("rotation", &Light::rotation)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Register();
        using A = CustomAmbientLights;
        FieldTableBuilder<A>("Verrin.WildWeave.Rendering.CustomAmbientLights", "WildWeave")
            .Field("ambientLight", &A::ambientLight)
            .Field("lights", &A::lights, Engine::Codecs::List(Engine::Codecs::Struct<Light>()))
            .Method("UpdateLights", &A::UpdateLights)
            .Register();
        using D = CustomRendererLightProbe::DirectionalLight;
        FieldTableBuilder<D>("Verrin.WildWeave.Rendering.CustomRendererLightProbe.DirectionalLight", "WildWeave")
            .Field("Pitch", &D::Pitch)
            .Field("Yaw", &D::Yaw)
            .Field("Color", &D::Color)
            .Register();
        using P = CustomRendererLightProbe;
        FieldTableBuilder<P>("Verrin.WildWeave.Rendering.CustomRendererLightProbe", "WildWeave")
            .Field("_ambientColor", &P::_ambientColor)
            .Field("_includeSceneAmbientLight", &P::_includeSceneAmbientLight)
            .Field("_directionalLights", &P::_directionalLights, Engine::Codecs::List(Engine::Codecs::Struct<D>()))
            .Method("UpdateProbe", &P::UpdateProbe)
            .Register();
        FieldTableBuilder<ShaderPrewarmer>("Verrin.WildWeave.Rendering.ShaderPrewarmer", "WildWeave")
            .Field("_PreWarmCamera", &ShaderPrewarmer::_PreWarmCamera)
            .Register();
        using W = PrewarmShaders;
        // These settings have no effect on the sequence, but they stay registered so that stored
        // values still have a field to go to.
        FieldTableBuilder<W>("Verrin.WildWeave.Rendering.PrewarmShaders", "WildWeave")
            .Field("_shaderVariantCollections", &W::_shaderVariantCollections)
            .Field("_variantToPreWarmPerFrame", &W::_variantToPreWarmPerFrame)
            .Field("_frameBudgetMs", &W::_frameBudgetMs)
            .Field("_maxTotalPrewarmingTime", &W::_maxTotalPrewarmingTime)
            .Field("_progressUI", &W::_progressUI)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Rendering
