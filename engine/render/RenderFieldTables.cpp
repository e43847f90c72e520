/*
 * Describes the render components as tables of named fields, each pairing a text name with the
 * getter and setter that read and write it. One function builds all the tables in a single
 * registration step, starting with Renderer, whose table the mesh, skinned-mesh, line and sprite
 * renderers name as their base. Values go in through the public setters, so the checks and side
 * effects of those setters apply here too. Enum fields carry a codec that lists a text name for
 * each value.
 */
#include "engine/render/RenderFieldTables.h"

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterRenderFieldTables() {
    // All the tables go in under this one key, so a table added inside the lambda needs no
    // registration call of its own.
    FieldTables::RegisterOnce("Engine.Render", [] {
        // The fields shared by the renderers are listed once here; a table that names this one
        // with Base does not repeat them.
        FieldTableBuilder<Renderer>("Engine.Renderer")
            .Field("enabled", &Renderer::enabled, &Renderer::SetEnabled)
            .Field("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
            .Field("shadowCastingMode", &Renderer::shadowCastingMode, &Renderer::SetShadowCastingMode,
                   Codecs::Enum<ShadowCastingMode>({{"Off", ShadowCastingMode::Off},
                                                    {"On", ShadowCastingMode::On},
                                                    {"TwoSided", ShadowCastingMode::TwoSided},
                                                    {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}}))
            .Field("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
            .Field("rendererPriority", &Renderer::rendererPriority, &Renderer::SetRendererPriority)
            .Field("renderingLayerMask", &Renderer::renderingLayerMask, &Renderer::SetRenderingLayerMask)
            .Register();
        // Adds no fields: the mesh belongs to the MeshFilter, and the local box is worked out from
        // it.
        FieldTableBuilder<MeshRenderer>("Engine.MeshRenderer").Base<Renderer>().Register();
        // The mesh first: assigning it takes its box as the local bounds.
        FieldTableBuilder<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
            .Base<Renderer>()
            .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
            .Register();
        using L = LineRenderer;
        // The positions setter is wrapped in a lambda that takes the whole list as a vector and
        // hands it to SetPositions; the other fields use their member functions directly.
        FieldTableBuilder<L>("Engine.LineRenderer")
            .Base<Renderer>()
            .Field("positions", &L::GetPositions, [](L& line, std::vector<Vector3> points) { line.SetPositions(points); })
            .Field("useWorldSpace", &L::useWorldSpace, &L::SetUseWorldSpace)
            .Field("loop", &L::loop, &L::SetLoop)
            .Field("startWidth", &L::startWidth, &L::SetStartWidth)
            .Field("endWidth", &L::endWidth, &L::SetEndWidth)
            .Field("widthMultiplier", &L::widthMultiplier, &L::SetWidthMultiplier)
            .Field("startColor", &L::startColor, &L::SetStartColor)
            .Field("endColor", &L::endColor, &L::SetEndColor)
            .Register();
        FieldTableBuilder<SpriteRenderer>("Engine.SpriteRenderer")
            .Base<Renderer>()
            .Field("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
            .Field("size", &SpriteRenderer::size, &SpriteRenderer::SetSize)
            .Register();
        // Names no base, so this table holds just the text and the colour, without the Renderer
        // fields.
        FieldTableBuilder<TextMesh>("Engine.TextMesh")
            .Field("text", &TextMesh::text, &TextMesh::SetText)
            .Field("color", &TextMesh::color, &TextMesh::SetColor)
            .Register();
        // Intensity passes through SetIntensity, so -2 is stored as 0 and a value that is not
        // finite throws ArgumentException. SetMode checks nothing, so the codec's three names are
        // what ties the text to a mode.
        FieldTableBuilder<ReflectionProbe>("Engine.ReflectionProbe")
            .Field("mode", &ReflectionProbe::mode, &ReflectionProbe::SetMode,
                   Codecs::Enum<ReflectionProbeMode>({{"Baked", ReflectionProbeMode::Baked},
                                                      {"Realtime", ReflectionProbeMode::Realtime},
                                                      {"Custom", ReflectionProbeMode::Custom}}))
            .Field("customBakedTexture", &ReflectionProbe::customBakedTexture, &ReflectionProbe::SetCustomBakedTexture)
            .Field("intensity", &ReflectionProbe::intensity, &ReflectionProbe::SetIntensity)
            .Field("size", &ReflectionProbe::size, &ReflectionProbe::SetSize)
            .Register();
        // Uses sharedMesh and not mesh(), because mesh() is not a plain read: it would make an
        // instance and put it in place of the shared mesh just because the field was looked at.
        FieldTableBuilder<MeshFilter>("Engine.MeshFilter")
            .Field("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh)
            .Register();
        // The table belongs to the class and not to a light type, so range and both spot angles
        // are listed whatever the type is. A new LightType value needs its own name in this list
        // as well.
        FieldTableBuilder<Light>("Engine.Light")
            .Field("type", &Light::type, &Light::SetType,
                   Codecs::Enum<LightType>({{"Spot", LightType::Spot},
                                            {"Directional", LightType::Directional},
                                            {"Point", LightType::Point},
                                            {"Area", LightType::Area}}))
            .Field("intensity", &Light::intensity, &Light::SetIntensity)
            .Field("color", &Light::color, &Light::SetColor)
            .Field("range", &Light::range, &Light::SetRange)
            .Field("spotAngle", &Light::spotAngle, &Light::SetSpotAngle)
            .Field("innerSpotAngle", &Light::innerSpotAngle, &Light::SetInnerSpotAngle)
            .Register();
    });
}

} // namespace Engine
