/*
 * Ties the names used in stored data to the getters, setters and members of the modulators and
 * their output records. Registration runs once behind a named guard, after the particle effectors'
 * tables. Within each group the output records get their tables first, then the modulators that
 * hold lists of them. Modulators made of an input, a threshold and an output list share one
 * template; those with other fields are written out.
 */
#include "packages/modulators/FieldTables.h"

#include <string>

#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/MemberReference.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/modulators/EffectorModulators.h"
#include "packages/modulators/FloatModulator.h"
#include "packages/modulators/Modulator.h"
#include "packages/modulators/ParticleModulators.h"
#include "packages/modulators/TransformModulators.h"
#include "packages/particle-effectors/FieldTables.h"

namespace Verrin::Modulators {

namespace {

// Passed to every table built here. The guard below spells out an equal string of its own, so
// changing this constant does not change the guard's key.
constexpr const char* Package = "Verrin.Modulators";

template <class Record>
using Records = Engine::ValueCodec<std::vector<Record>>;

// Combines a struct codec for one record with a list codec, so a modulator's outputs are handled
// element by element and each element field by field.
template <class Record>
Records<Record> RecordList() {
    return Engine::Codecs::List<Record>(Engine::Codecs::Struct<Record>());
}

// A threshold modulator: the input (from the base), the threshold and the output records.
template <class M>
void RegisterThresholdModulator(const std::string& name) {
    using Output = std::remove_cvref_t<decltype(std::declval<const M&>().Outputs().front())>;
    // Output is deduced from the element type of Outputs(); the expression is not evaluated, so no
    // M is created and front() never touches an empty list. M must offer the threshold and output
    // accessors named here and derive from Modulator. The template keyword is required because the
    // builder's type depends on M.
    Engine::FieldTableBuilder<M>(name, Package)
        .template Base<Modulator>()
        .Field("_modulatorThreshold", &M::ModulatorThreshold, &M::SetModulatorThreshold)
        .Field("_outputs", &M::Outputs, &M::SetOutputs, RecordList<Output>())
        .CopyFromFields()
        .Register();
}

// Just opens the table: the caller adds the fields and ends with Register(). Record tables do not
// call CopyFromFields(), whereas those of the concrete modulators do.
template <class Record>
Engine::FieldTableBuilder<Record> RecordTable(const std::string& name) {
    return Engine::FieldTableBuilder<Record>(name, Package);
}

} // namespace

void RegisterModulatorsFieldTables() {
    // Stands outside the guard below and so runs on every call; it has to tolerate being repeated.
    ParticleEffectors::RegisterParticleEffectorsFieldTables();
    // The block runs for the first call with this key. Without the guard, a second call would
    // register the same type names again.
    Engine::FieldTables::RegisterOnce("Verrin.Modulators", [] {
        using Engine::FieldTableBuilder;
        // Tables that name Base<Modulator>() take _modulatorInput from this one and do not list it
        // themselves, so it is registered ahead of them.
        FieldTableBuilder<Modulator>("Verrin.Modulators.Modulator", Package)
            .Field("_modulatorInput", &Modulator::ModulatorInput, &Modulator::SetModulatorInput)
            .Register();

        // The plus sign in the name marks a type nested in FloatModulator. The codec for writable
        // float members is what refuses a file naming an output of another type, before Update
        // could write to it.
        RecordTable<FloatModulator::Output>("Verrin.Modulators.FloatModulator+Output")
            .Field("_output", &FloatModulator::Output::_output, Engine::Codecs::WritableMember<float>())
            .Field("_outputRange", &FloatModulator::Output::_outputRange)
            .Register();
        // FloatModulator derives directly from SceneComponent and not from Modulator, so it has to
        // list the input field itself.
        FieldTableBuilder<FloatModulator>("Verrin.Modulators.FloatModulator", Package)
            .Field("_modulatorInput", &FloatModulator::ModulatorInput, &FloatModulator::SetModulatorInput)
            .Field("_modulatorThreshold", &FloatModulator::ModulatorThreshold, &FloatModulator::SetModulatorThreshold)
            .Field("_outputs", &FloatModulator::Outputs, &FloatModulator::SetOutputs, RecordList<FloatModulator::Output>())
            .CopyFromFields()
            .Register();

        using namespace Transform_Modulators;
        // Neither this modulator nor the mirroring one stores a threshold or output records, so
        // the shared template does not fit; their targets are listed as direct fields.
        FieldTableBuilder<ActiveGameobjectModulator>("Verrin.Modulators.Transform_Modulators.ActiveGameobjectModulator", Package)
            .Base<Modulator>()
            .Field("_gameObjects", &ActiveGameobjectModulator::GameObjects, &ActiveGameobjectModulator::SetGameObjects)
            .Field("_inverted", &ActiveGameobjectModulator::Inverted, &ActiveGameobjectModulator::SetInverted)
            .CopyFromFields()
            .Register();
        FieldTableBuilder<MirrorVectorModulator>("Verrin.Modulators.Transform_Modulators.MirrorVectorModulator", Package)
            .Base<Modulator>()
            .Field("_transforms", &MirrorVectorModulator::Transforms, &MirrorVectorModulator::SetTransforms)
            .CopyFromFields()
            .Register();

        // Has a threshold, but a single particle system in place of an output list, so it is
        // written out too.
        FieldTableBuilder<ParticleModulator>("Verrin.Modulators.ParticleModulator", Package)
            .Base<Modulator>()
            .Field("_modulatorThreshold", &ParticleModulator::ModulatorThreshold, &ParticleModulator::SetModulatorThreshold)
            .Field("_particleSystem", &ParticleModulator::ParticleSystem, &ParticleModulator::SetParticleSystem)
            .CopyFromFields()
            .Register();

        using namespace Particle_Modulators;
        // A std::string and not a literal, because the concatenations below could not join two
        // literals with +.
        const std::string particles = "Verrin.Modulators.Particle_Modulators.";
        // The keys here are min and max without a leading underscore, unlike those of the output
        // records. ParticleColorOutput further down embeds this struct.
        RecordTable<ColorRange>(particles + "ColorRange").Field("min", &ColorRange::min).Field("max", &ColorRange::max).Register();
        RecordTable<ParticleCircleShapeRadiusOutput>(particles + "ParticleCircleShapeRadiusOutput")
            .Field("_particleSystem", &ParticleCircleShapeRadiusOutput::_particleSystem)
            .Field("_circleRadius", &ParticleCircleShapeRadiusOutput::_circleRadius)
            .Register();
        RecordTable<ParticleShapeSizeOutput>(particles + "ParticleShapeSizeOutput")
            .Field("_particleSystem", &ParticleShapeSizeOutput::_particleSystem)
            .Field("_particleShapeSize", &ParticleShapeSizeOutput::_particleShapeSize)
            .Register();
        // Uses the key _particleShapeSize like the record before it; keys belong to their own
        // table, so the two do not collide.
        RecordTable<ParticleShapeAngleOutput>(particles + "ParticleShapeAngleOutput")
            .Field("_particleSystem", &ParticleShapeAngleOutput::_particleSystem)
            .Field("_particleShapeSize", &ParticleShapeAngleOutput::_particleShapeSize)
            .Register();
        RecordTable<ParticleEmissionOutput>(particles + "ParticleEmissionOutput")
            .Field("_particleSystem", &ParticleEmissionOutput::_particleSystem)
            .Field("_particleEmissionRate", &ParticleEmissionOutput::_particleEmissionRate)
            .Register();
        RecordTable<ParticleGravityOutput>(particles + "ParticleGravityOutput")
            .Field("_particleSystem", &ParticleGravityOutput::_particleSystem)
            .Field("_particleGravity", &ParticleGravityOutput::_particleGravity)
            .Register();
        RecordTable<ParticleSizeOutput>(particles + "ParticleSizeOutput")
            .Field("_particleSystem", &ParticleSizeOutput::_particleSystem)
            .Field("_particleSize", &ParticleSizeOutput::_particleSize)
            .Field("_multiplierRandomness", &ParticleSizeOutput::_multiplierRandomness)
            .Register();
        RecordTable<ParticleSpeedOutput>(particles + "ParticleSpeedOutput")
            .Field("_particleSystem", &ParticleSpeedOutput::_particleSystem)
            .Field("_particleSpeed", &ParticleSpeedOutput::_particleSpeed)
            .Field("_multiplierRandomness", &ParticleSpeedOutput::_multiplierRandomness)
            .Register();
        // The colour range is given a struct codec explicitly, while the range fields of the other
        // records name none.
        RecordTable<ParticleColorOutput>(particles + "ParticleColorOutput")
            .Field("_particleSystem", &ParticleColorOutput::_particleSystem)
            .Field("_particleColor", &ParticleColorOutput::_particleColor, Engine::Codecs::Struct<ColorRange>())
            .Register();
        // A new output record needs both a table with its fields above and a line here for its
        // modulator. The template argument and the name string are not checked against each other,
        // so they must be kept in step by hand.
        RegisterThresholdModulator<ParticleCircleShapeRadiusModulator>(particles + "ParticleCircleShapeRadiusModulator");
        RegisterThresholdModulator<ParticleShapeSizeModulator>(particles + "ParticleShapeSizeModulator");
        RegisterThresholdModulator<ParticleShapeAngleModulator>(particles + "ParticleShapeAngleModulator");
        RegisterThresholdModulator<ParticleEmissionModulator>(particles + "ParticleEmissionModulator");
        RegisterThresholdModulator<ParticleGravityModulator>(particles + "ParticleGravityModulator");
        RegisterThresholdModulator<ParticleSizeModulator>(particles + "ParticleSizeModulator");
        RegisterThresholdModulator<ParticleSpeedModulator>(particles + "ParticleSpeedModulator");
        RegisterThresholdModulator<ParticleColorModulator>(particles + "ParticleColorModulator");

        using namespace Effector_Modulators;
        const std::string effectors = "Verrin.Modulators.Effector_Modulators.";
        // The effector handle is declared in the EffectorOutput base, which has no table of its
        // own, so both effector records list it. Taking its address through the derived type still
        // yields a pointer to a member of the base, which the builder has to accept.
        RecordTable<GravityForceEffectorOutput>(effectors + "GravityForceEffectorOutput")
            .Field("_gravityParticleEffector", &GravityForceEffectorOutput::_gravityParticleEffector)
            .Field("_gravityForce", &GravityForceEffectorOutput::_gravityForce)
            .Register();
        RecordTable<GravityDragEffectorOutput>(effectors + "GravityDragEffectorOutput")
            .Field("_gravityParticleEffector", &GravityDragEffectorOutput::_gravityParticleEffector)
            .Field("_maxDrag", &GravityDragEffectorOutput::_maxDrag)
            .Register();
        RegisterThresholdModulator<GravityForceEffectorModulator>(effectors + "GravityForceEffectorModulator");
        RegisterThresholdModulator<GravityDragEffectorModulator>(effectors + "GravityDragEffectorModulator");
    });
}

} // namespace Verrin::Modulators
