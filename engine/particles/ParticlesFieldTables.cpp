/*
 * Turns JSON values into particle settings and says which JSON keys reach which members. Two
 * codecs read values that may be single or a min/max pair; they are specialisations of CodecOf,
 * the template through which a codec is found by a value's type. The registration function then
 * builds one table per module, followed by the particle system's own table, which nests those
 * modules as structs, and the renderer's table, which extends that of Renderer. The key and enum
 * strings are the file format: renaming one here stops existing files from being read as before.
 */
#include "engine/particles/ParticlesFieldTables.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/particles/ParticleSystemModules.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldTables.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

ValueCodec<MinMaxCurve> CodecOf<MinMaxCurve>::Make() {
    return Codecs::FromReader<MinMaxCurve>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<MinMaxCurve> {
        // Only an array of exactly two entries is taken as a pair. [1, 2, 3] or [1] fails this
        // test, is not a number either, and so ends at the error below.
        if (json.is_array() && json.size() == 2) {
            std::optional<double> min = Detail::ReadNumber(json[0], ctx, true);
            // Both ends are read before either result is tested, so a bad first number does not
            // keep the second from being looked at.
            std::optional<double> max = Detail::ReadNumber(json[1], ctx, true);
            if (!min || !max) return std::nullopt;
            // The numbers are read as double and narrowed here, so a value such as 0.1 is kept
            // with float precision.
            return MinMaxCurve(static_cast<float>(*min), static_cast<float>(*max));
        }
        // The error is raised here because ReadNumber is not reached for a string, an object or an
        // array of another length; the empty result alone would not say what was expected.
        if (!json.is_number()) {
            ctx.Error("expected a number or [min, max]");
            return std::nullopt;
        }
        std::optional<double> value = Detail::ReadNumber(json, ctx, true);
        if (!value) return std::nullopt;
        return MinMaxCurve(static_cast<float>(*value));
    });
}

ValueCodec<MinMaxGradient> CodecOf<MinMaxGradient>::Make() {
    // Decoding yields a plan, a function that makes the gradient once a BuildContext is there,
    // because the colour codec itself returns plans. An empty plan means that decoding failed.
    return ValueCodec<MinMaxGradient>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<MinMaxGradient> {
        const ValueCodec<Color> color = CodecOf<Color>::Make();
        // The size test makes this form exact: {"min": …, "max": …} is a pair, while an object
        // with a third key, or with only one of the two, is handed to the colour codec as a single
        // colour.
        if (json.is_object() && json.contains("min") && json.contains("max") && json.size() == 2) {
            Planned<Color> min;
            Planned<Color> max;
            {
                // The inner braces end this scope before the one for "max" opens, so the two
                // members are siblings in the context and "max" is not nested under "min".
                DecodeContext::MemberScope scope(ctx, "min");
                min = color.decode(json["min"], ctx);
            }
            {
                DecodeContext::MemberScope scope(ctx, "max");
                max = color.decode(json["max"], ctx);
            }
            // Tested after both colours are decoded, so trouble in "min" does not hide trouble in
            // "max". One failed colour fails the whole gradient; no half-filled pair is built.
            if (!min || !max) return {};
            // The plans are captured by value, since the locals are gone by the time the returned
            // function runs.
            return [min, max](const BuildContext& build) { return MinMaxGradient(min(build), max(build)); };
        }
        Planned<Color> single = color.decode(json, ctx);
        if (!single) return {};
        return [single](const BuildContext& build) { return MinMaxGradient(single(build)); };
    }};
}

void RegisterParticlesFieldTables() {
    // The name is the key of the guard: the lambda holds all the registration work, so a later
    // call with the same name adds no table a second time.
    FieldTables::RegisterOnce("Engine.Particles", [] {
        // The render tables come first because the last table below names Renderer as its base.
        RegisterRenderFieldTables();
        // The two enum codecs are passed explicitly to their fields in the main module's table.
        // They pair the text in a file with an enumerator, so a new enumerator can be written in
        // files only after it gets an entry here.
        const auto space = Codecs::Enum<ParticleSystemSimulationSpace>({{"Local", ParticleSystemSimulationSpace::Local},
                                                                        {"World", ParticleSystemSimulationSpace::World},
                                                                        {"Custom", ParticleSystemSimulationSpace::Custom}});
        const auto stop = Codecs::Enum<ParticleSystemStopAction>({{"None", ParticleSystemStopAction::None},
                                                                  {"Disable", ParticleSystemStopAction::Disable},
                                                                  {"Destroy", ParticleSystemStopAction::Destroy},
                                                                  {"Callback", ParticleSystemStopAction::Callback}});
        FieldTableBuilder<MainModule>("Engine.ParticleSystem.MainModule")
            .Field("duration", &MainModule::duration)
            .Field("loop", &MainModule::loop)
            .Field("startDelay", &MainModule::startDelay)
            .Field("startLifetime", &MainModule::startLifetime)
            .Field("startSpeed", &MainModule::startSpeed)
            .Field("startSize", &MainModule::startSize)
            .Field("startColor", &MainModule::startColor)
            .Field("gravityModifier", &MainModule::gravityModifier)
            .Field("simulationSpace", &MainModule::simulationSpace, space)
            .Field("simulationSpeed", &MainModule::simulationSpeed)
            .Field("useUnscaledTime", &MainModule::useUnscaledTime)
            .Field("playOnAwake", &MainModule::playOnAwake)
            .Field("maxParticles", &MainModule::maxParticles)
            .Field("stopAction", &MainModule::stopAction, stop)
            .Register();
        FieldTableBuilder<EmissionModule>("Engine.ParticleSystem.EmissionModule")
            .Field("enabled", &EmissionModule::enabled)
            .Field("rateOverTime", &EmissionModule::rateOverTime)
            .Field("rateOverDistance", &EmissionModule::rateOverDistance)
            .Register();
        // The shape and mesh-shape codecs are built in place, as each serves a single field. Which
        // fields matter depends on the chosen shapeType, but the table does not tie them together:
        // a file may set "angle" for a Box, and the value is still read.
        FieldTableBuilder<ShapeModule>("Engine.ParticleSystem.ShapeModule")
            .Field("enabled", &ShapeModule::enabled)
            .Field("shapeType", &ShapeModule::shapeType,
                   Codecs::Enum<ParticleSystemShapeType>({{"Sphere", ParticleSystemShapeType::Sphere},
                                                          {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                                          {"Cone", ParticleSystemShapeType::Cone},
                                                          {"Box", ParticleSystemShapeType::Box},
                                                          {"Mesh", ParticleSystemShapeType::Mesh},
                                                          {"ConeVolume", ParticleSystemShapeType::ConeVolume},
                                                          {"Circle", ParticleSystemShapeType::Circle},
                                                          {"SingleSidedEdge", ParticleSystemShapeType::SingleSidedEdge},
                                                          {"MeshRenderer", ParticleSystemShapeType::MeshRenderer},
                                                          {"SkinnedMeshRenderer", ParticleSystemShapeType::SkinnedMeshRenderer},
                                                          {"Rectangle", ParticleSystemShapeType::Rectangle},
                                                          {"Sprite", ParticleSystemShapeType::Sprite},
                                                          {"SpriteRenderer", ParticleSystemShapeType::SpriteRenderer}}))
            .Field("radius", &ShapeModule::radius)
            .Field("radiusThickness", &ShapeModule::radiusThickness)
            .Field("angle", &ShapeModule::angle)
            .Field("arc", &ShapeModule::arc)
            .Field("length", &ShapeModule::length)
            .Field("position", &ShapeModule::position)
            .Field("rotation", &ShapeModule::rotation)
            .Field("scale", &ShapeModule::scale)
            .Field("meshRenderer", &ShapeModule::meshRenderer)
            .Field("skinnedMeshRenderer", &ShapeModule::skinnedMeshRenderer)
            .Field("meshShapeType", &ShapeModule::meshShapeType,
                   Codecs::Enum<ParticleSystemMeshShapeType>({{"Vertex", ParticleSystemMeshShapeType::Vertex},
                                                              {"Edge", ParticleSystemMeshShapeType::Edge},
                                                              {"Triangle", ParticleSystemMeshShapeType::Triangle}}))
            .Field("normalOffset", &ShapeModule::normalOffset)
            .Field("spriteRenderer", &ShapeModule::spriteRenderer)
            .Register();
        FieldTableBuilder<CollisionModule>("Engine.ParticleSystem.CollisionModule")
            .Field("enabled", &CollisionModule::enabled)
            .Field("collidesWith", &CollisionModule::collidesWith)
            .Field("bounce", &CollisionModule::bounce)
            .Field("dampen", &CollisionModule::dampen)
            .Field("lifetimeLoss", &CollisionModule::lifetimeLoss)
            .Field("minKillSpeed", &CollisionModule::minKillSpeed)
            .Field("maxKillSpeed", &CollisionModule::maxKillSpeed)
            .Field("radiusScale", &CollisionModule::radiusScale)
            .Field("sendCollisionMessages", &CollisionModule::sendCollisionMessages)
            .Register();

        using P = ParticleSystem;
        // The modules are reached through accessors, not data members, so each field has a pair of
        // lambdas. The getter returns the module by value, and the setter replaces the system's
        // module as a whole. Anything the assigned module holds outside its table is therefore
        // written too, which matters when a member is added to a module without a field.
        FieldTableBuilder<P>("Engine.ParticleSystem")
            .Field("main", [](const P& p) { return p.main(); }, [](P& p, MainModule m) { p.main() = std::move(m); },
                   Codecs::Struct<MainModule>())
            .Field("emission", [](const P& p) { return p.emission(); }, [](P& p, EmissionModule m) { p.emission() = std::move(m); },
                   Codecs::Struct<EmissionModule>())
            .Field("shape", [](const P& p) { return p.shape(); }, [](P& p, ShapeModule m) { p.shape() = std::move(m); },
                   Codecs::Struct<ShapeModule>())
            .Field("collision", [](const P& p) { return p.collision(); },
                   [](P& p, CollisionModule m) { p.collision() = std::move(m); }, Codecs::Struct<CollisionModule>())
            .Register();
        // The material goes through its getter and setter, so a value from a file takes the same
        // path as one set by code.
        FieldTableBuilder<ParticleSystemRenderer>("Engine.ParticleSystemRenderer")
            .Base<Renderer>()
            .Field("trailMaterial", &ParticleSystemRenderer::trailMaterial, &ParticleSystemRenderer::SetTrailMaterial)
            .Register();
    });
}

} // namespace Engine
