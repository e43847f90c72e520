/*
 * Registers the field tables that let scene and template files create the test types, and defines
 * the few members that need a body. RegisterSchema must run before a file naming these types is
 * read; the tables then map each field name to a member, a setter or a codec. Thrower and
 * CreationWitness expose moments of the build: a setter that fails, and what is set when the
 * creation hook runs.
 */
#include "engine/scene/data/testing/SchemaTypes.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/data/FieldTable.h"

namespace SceneDataTesting {

void Thrower::SetArmed(bool value) {
    // Throws before the assignment, so a refused call leaves the flag false; setting false goes
    // through.
    if (value) throw Engine::InvalidOperationException("armed");
    _armed = value;
}

void RegisterSchema() {
    Engine::FieldTables::RegisterOnce("SceneDataTesting", [] {
        using Engine::FieldTableBuilder;
        // Condition is abstract, so this table has no fields and serves as the base that the three
        // tables below name.
        FieldTableBuilder<Condition>("Test.Condition").Register();
        FieldTableBuilder<Above>("Test.Above").Base<Condition>().Field("threshold", &Above::threshold).Register();
        FieldTableBuilder<Named>("Test.Named").Base<Condition>().Field("name", &Named::name).Register();
        FieldTableBuilder<AnyOf>("Test.AnyOf")
            .Base<Condition>()
            .Field("conditions", &AnyOf::conditions, Engine::Codecs::List(Engine::Codecs::Polymorphic<Condition>()))
            .Register();

        // The speed field goes through a getter and setter because its member is private, and it
        // is also accepted as "_speed", though not under both names at once. The AfterLoad hook
        // counts its runs, which lets Probe compare that count with what Awake saw.
        FieldTableBuilder<Probe>("Test.Probe", "Test")
            .Alias("Test.OldProbe")
            .Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("small", &Probe::small)
            .Field("speed", &Probe::speed, &Probe::SetSpeed)
            .FormerName("_speed")
            .Field("precise", &Probe::precise)
            .Field("label", &Probe::label)
            .Field("mood", &Probe::mood, Engine::Codecs::Enum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}))
            .Field("flat", &Probe::flat)
            .Field("cell", &Probe::cell)
            .Field("point", &Probe::point)
            .Field("wide", &Probe::wide)
            .Field("turn", &Probe::turn)
            .Field("tint", &Probe::tint)
            .Field("mask", &Probe::mask)
            .Field("numbers", &Probe::numbers)
            .Field("points", &Probe::points)
            .Field("span", &Probe::span)
            .Field("fade", &Probe::fade)
            .Field("conditions", &Probe::conditions,
                   Engine::Codecs::List(Engine::Codecs::Polymorphic<Condition>()))
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("partner", &Probe::partner)
            .Field("others", &Probe::others)
            .Field("spawn", &Probe::spawn)
            .Field("sample", &Probe::sample)
            .Field("conditionType", &Probe::conditionType, Engine::Codecs::TypeReference<Condition>())
            .AfterLoad([](Probe& probe) { ++probe.afterLoads; })
            .CopyFromFields()
            .Register();

        FieldTableBuilder<Marker>("Test.Marker").Field("note", &Marker::note).CopyFromFields().Register();
        FieldTableBuilder<FancyMarker>("Test.FancyMarker").Base<Marker>().Field("level", &FancyMarker::level).CopyFromFields().Register();
        FieldTableBuilder<CreationWitness>("Test.CreationWitness").Field("level", &CreationWitness::level).Register();
        // The value is a valid bool, so a file with "armed": true passes the check and fails just
        // when the build calls the setter.
        FieldTableBuilder<Thrower>("Test.Thrower").Field("armed", &Thrower::armed, &Thrower::SetArmed).Register();
    });
}

void CreationWitness::OnComponentCreated() {
    // Copies the level at this moment; it differs from the final value if the hook runs before the
    // fields are set. The header's -1 remains when the hook did not run.
    levelAtCreation = level;
    componentsAtCreation = static_cast<int>(sceneObject().componentCount());
}

} // namespace SceneDataTesting

Engine::ValueCodec<SceneDataTesting::Span> Engine::CodecOf<SceneDataTesting::Span>::Make() {
    return Codecs::FromReader<SceneDataTesting::Span>(
        [](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<SceneDataTesting::Span> {
            float v[2] = {};
            // Two members, with both names present, leave no room for a third key. The names are
            // tested before the lookups because a const JSON object must not be indexed by a
            // missing key.
            if (!json.is_object() || json.size() != 2 || !json.contains("min") || !json.contains("max") ||
                !json["min"].is_number() || !json["max"].is_number()) {
                ctx.Error("expected {\"min\": number, \"max\": number}");
                return std::nullopt;
            }
            v[0] = json["min"].get<float>();
            v[1] = json["max"].get<float>();
            // Written as a negated <= so that a NaN would be refused as well. A min of 3 with a
            // max of 1 fails here, while 2 and 2 pass as an empty span.
            if (!(v[0] <= v[1])) {
                ctx.Error("min is above max");
                return std::nullopt;
            }
            return SceneDataTesting::Span{v[0], v[1]};
        });
}
