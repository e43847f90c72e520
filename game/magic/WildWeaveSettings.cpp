/*
 * Fills a WildWeaveSettings from JSON. from_json hands a FieldReader to VisitFields, which calls
 * it with each stored name, the member behind it and, for plain numbers, a Rule. The reader looks
 * the name up, lets the member's type choose the Read overload, and stores the result only if
 * nothing threw. Faults travel as exceptions up to the reader, which logs them, so one bad field
 * does not stop the others. Asset keys are resolved during the read, so the assets they name must
 * be in the AssetRegistry by then.
 */
#include "game/magic/WildWeaveSettings.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {

using nlohmann::json;

namespace {

// What a number field may hold beyond being finite.
enum class Rule { Any, NonNegative, Unit };

// A value that does not fit its field; the text completes "<field> ...".
class FieldFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Kind(const json& j) { return std::string(j.type_name()); }

float ReadFloat(const json& j) {
    if (!j.is_number()) throw FieldFault("must be a number, not " + Kind(j));
    const double value = j.get<double>();
    // Checked while still a double: 1e39 is finite here but does not fit a float, and casting it
    // would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw FieldFault("must be a finite number");
    return static_cast<float>(value);
}

// The comparisons are negated so that a NaN would fail them too. Both ends of Unit are allowed:
// 1.0 passes, 1.01 throws.
void Check(float value, Rule rule) {
    if (rule == Rule::NonNegative && !(value >= 0.0f)) throw FieldFault("must be 0 or more");
    if (rule == Rule::Unit && !(value >= 0.0f && value <= 1.0f)) throw FieldFault("must lie within 0 and 1");
}

// Integral numbers written as 3.0 are taken too.
int32_t ReadInt(const json& j) {
    if (!j.is_number()) throw FieldFault("must be a whole number, not " + Kind(j));
    double value = 0.0;
    // Unsigned numbers are asked for first because is_number_integer is true for them as well.
    // Read as int64_t, 18446744073709551615 would turn into -1 and slip through the range check
    // below.
    if (j.is_number_unsigned()) {
        value = static_cast<double>(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
        value = static_cast<double>(j.get<int64_t>());
    } else {
        value = j.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value) throw FieldFault("must be a whole number");
    }
    // A double holds both 32-bit limits exactly, so the comparison is exact at the edges:
    // 2147483647 passes and 2147483648 throws. The cast below relies on it.
    if (value < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        throw FieldFault("must fit a 32-bit whole number");
    return static_cast<int32_t>(value);
}

// Returns a reference into `j`, so it is valid only as long as the document. `shape` describes the
// whole expected object, and the fault gives it both for a wrong kind and for a missing member.
const json& Member(const json& j, const char* name, const char* shape) {
    if (!j.is_object()) throw FieldFault(std::string("must be ") + shape + ", not " + Kind(j));
    const auto it = j.find(name);
    if (it == j.end()) throw FieldFault(std::string("must be ") + shape);
    return *it;
}

void Read(const json& j, float& field, Rule rule) {
    const float value = ReadFloat(j);
    Check(value, rule);
    field = value;
}

void Read(const json& j, int32_t& field, Rule rule) {
    const int32_t value = ReadInt(j);
    // Rounding to float can change a large value (16777217 becomes 16777216) but not its sign, so
    // the rule is still judged rightly. The field gets the unrounded integer.
    Check(static_cast<float>(value), rule);
    field = value;
}

// The mask is read as a signed 32-bit number, so one with all 32 bits set has to be written as -1;
// 4294967295 is refused.
void Read(const json& j, Engine::LayerMask& field) { field = Engine::LayerMask(ReadInt(j)); }

void Read(const json& j, Verrin::Common::Range& field) {
    constexpr const char* shape = "an object with \"min\" and \"max\"";
    field = {ReadFloat(Member(j, "min", shape)), ReadFloat(Member(j, "max", shape))};
}

// All four channels must be present, alpha included. They are not limited to 0..1, because the
// colours are high dynamic range.
void Read(const json& j, Engine::Color& field) {
    constexpr const char* shape = "an object with \"r\", \"g\", \"b\" and \"a\"";
    field = {ReadFloat(Member(j, "r", shape)), ReadFloat(Member(j, "g", shape)), ReadFloat(Member(j, "b", shape)),
             ReadFloat(Member(j, "a", shape))};
}

// Rewraps whatever the curve reader throws, so that the warning tells which of the two curves
// failed, as in: _projectileOrbital has a curve "curveMax" that does not read.
Engine::AnimationCurve ReadAnimationCurve(const json& j, const char* name) {
    try {
        return Verrin::Common::DataAssetJson::ReadCurve(j);
    } catch (const std::exception& e) {
        throw FieldFault(std::string("has a curve \"") + name + "\" that does not read: " + e.what());
    }
}

void Read(const json& j, Engine::MinMaxCurve& field) {
    if (j.is_number()) {
        field = Engine::MinMaxCurve(ReadFloat(j));
        return;
    }
    if (!j.is_object()) throw FieldFault("must be a number or an object, not " + Kind(j));
    // Starts from a default MinMaxCurve, not from the field's present value, so a key left out of
    // the object takes the curve type's own default.
    Engine::MinMaxCurve curve;
    if (auto it = j.find("mode"); it != j.end()) {
        const int32_t mode = ReadInt(*it);
        // The enum cast below does no checking of its own, so only the values 0 to 3 may reach it.
        if (mode < 0 || mode > 3) throw FieldFault("has the unknown curve mode " + std::to_string(mode));
        curve.mode = static_cast<Engine::ParticleSystemCurveMode>(mode);
    }
    if (auto it = j.find("constantMin"); it != j.end()) curve.constantMin = ReadFloat(*it);
    if (auto it = j.find("constantMax"); it != j.end()) curve.constantMax = ReadFloat(*it);
    if (auto it = j.find("curveMin"); it != j.end()) curve.curveMin = ReadAnimationCurve(*it, "curveMin");
    if (auto it = j.find("curveMax"); it != j.end()) curve.curveMax = ReadAnimationCurve(*it, "curveMax");
    if (auto it = j.find("curveMultiplier"); it != j.end()) curve.curveMultiplier = ReadFloat(*it);
    field = std::move(curve);
}

// An asset key, or null (or "") for none.
const std::string* ReadKey(const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldFault("must be an asset key or null, not " + Kind(j));
    // Bound by reference because the returned pointer points at the string inside the JSON; a
    // local copy would be gone on return.
    const std::string& key = j.get_ref<const std::string&>();
    return key.empty() ? nullptr : &key;
}

// An explicit null clears the field, unlike a missing name, which leaves it alone. Templates are
// looked up before scene objects, so a key that names both gives the template.
void Read(const json& j, Verrin::Common::Prefab& field) {
    const std::string* key = ReadKey(j);
    if (key == nullptr) {
        field = Verrin::Common::Prefab::Null;
    } else if (auto* objectTemplate = Verrin::Common::AssetRegistry::Find<Engine::ObjectTemplate>(*key)) {
        field = Verrin::Common::Prefab(objectTemplate);
    } else if (auto* object = Verrin::Common::AssetRegistry::Find<Engine::SceneObject>(*key)) {
        field = Verrin::Common::Prefab(object);
    } else {
        throw FieldFault("names no loaded object template ('" + *key + "')");
    }
}

// `what` only completes the fault text. The lookup is by T, the type the handle holds.
template <class T>
void ReadAsset(const json& j, Engine::Handle<T>& field, const char* what) {
    const std::string* key = ReadKey(j);
    if (key == nullptr) {
        field = nullptr;
        return;
    }
    T* asset = Verrin::Common::AssetRegistry::Find<T>(*key);
    if (asset == nullptr) throw FieldFault(std::string("names no loaded ") + what + " ('" + *key + "')");
    field = asset;
}

void Read(const json& j, Engine::Handle<Verrin::Audio::AudioAsset>& field) { ReadAsset(j, field, "sound asset"); }
void Read(const json& j, Engine::Handle<Engine::AudioClip>& field) { ReadAsset(j, field, "audio clip"); }

// Plays the part of VisitFields for the nested orb object, whose stored names have no leading
// underscore. A new orb setting needs a line here to be loaded.
template <class Visit>
void VisitOrbFields(WildWeaveNeutronOrbSettings& s, Visit&& visit) {
    visit("ChargeUpTime", s.ChargeUpTime, Rule::NonNegative);
    visit("DechargeTime", s.DechargeTime, Rule::NonNegative);
    visit("MinChargeToActivate", s.MinChargeToActivate, Rule::Unit);
    visit("MinChargeToExplode", s.MinChargeToExplode, Rule::Unit);
    visit("MinChargeToThrow", s.MinChargeToThrow, Rule::Unit);
    visit("MinParticleCount", s.MinParticleCount, Rule::NonNegative);
}

// Reads the fields of one JSON object into their fields, each on its own: a fault is logged and
// leaves that field as it was.
class FieldReader {
public:
    // Keeps references to both the object and the asset, so a reader must not outlive the
    // from_json call that made it. The prefix goes before field names in warnings and is empty at
    // the top level.
    FieldReader(const json& object, const Engine::Object& asset, std::string prefix)
        : _object(object), _asset(asset), _prefix(std::move(prefix)) {}

    // The rule pack is empty or holds one Rule and is passed on unchanged, so whether a visit
    // names a rule must match the Read overload of the field's type, or it does not compile.
    template <class T, class... TRule>
    void operator()(const char* name, T& field, TRule... rule) {
        // Noted before the lookup and the read, so that a field with a bad value is not reported a
        // second time as unknown. The names are string literals, which keeps the stored views
        // valid.
        _known.emplace_back(name);
        const auto it = _object.find(name);
        if (it == _object.end()) return;
        try {
            // Works on a copy, so a read that throws leaves the field whole. The copy starts from
            // the present value, which is what lets orb settings missing from the JSON keep
            // theirs.
            T value = field;
            ReadField(*it, value, rule...);
            field = std::move(value);
        } catch (const std::exception& e) {
            Warn(_prefix + name + " " + e.what() + "; it keeps its default.");
        }
    }

    // Names the fields the object has that no visit asked for; `ignored` are the loader's own.
    void WarnUnknown(std::initializer_list<std::string_view> ignored = {}) const {
        for (auto it = _object.begin(); it != _object.end(); ++it) {
            const std::string_view key = it.key();
            bool known = false;
            for (std::string_view name : _known) known = known || name == key;
            for (std::string_view name : ignored) known = known || name == key;
            if (!known) Warn("it has no field '" + _prefix + std::string(key) + "'; the value is ignored.");
        }
    }

private:
    // Takes every type but the orb's settings; for those the overload below wins, as a
    // non-template is preferred on an equal match.
    template <class T, class... TRule>
    void ReadField(const json& j, T& field, TRule... rule) {
        Read(j, field, rule...);
    }
    void ReadField(const json& j, WildWeaveNeutronOrbSettings& field) {
        if (!j.is_object()) throw FieldFault("must be an object, not " + Kind(j));
        // The nested reader logs its own faults, so a bad orb value costs only itself. With
        // MinChargeToThrow at 1.5, the warning names _energySphereSettings.MinChargeToThrow, that
        // charge stays 0.25, and the other orb values are still taken.
        FieldReader orb(j, _asset, _prefix + "_energySphereSettings.");
        VisitOrbFields(field, orb);
        orb.WarnUnknown();
    }

    void Warn(const std::string& what) const {
        Engine::Log::Warning(std::string(WildWeaveSettings::AssetTypeName) + " '" + _asset.name() + "': " + what, &_asset);
    }

    const json& _object;
    const Engine::Object& _asset;
    std::string _prefix;
    std::vector<std::string_view> _known;
};

} // namespace

// A new field needs a line here, or its key is reported as unknown and its value ignored. Plain
// floats and integers must name a rule, even if it is Rule::Any, because their Read overloads
// require one; the other types are visited without. Any still refuses numbers that are not finite.
template <class Visit>
void WildWeaveSettings::VisitFields(Visit&& visit) {
    visit("_particleForceMultiplier", _particleForceMultiplier);
    visit("_particleForceImpactVelocities", _particleForceImpactVelocities);
    visit("_perParticleDamage", _perParticleDamage, Rule::NonNegative);
    visit("_desktopPerParticleDamage", _desktopPerParticleDamage, Rule::NonNegative);
    visit("_hitAudioSpawningFrequency", _hitAudioSpawningFrequency, Rule::NonNegative);
    visit("_hitLayerMask", _hitLayerMask);
    visit("_castClusterLifetime", _castClusterLifetime, Rule::NonNegative);
    visit("_timeBeforeGravityEffectorStops", _timeBeforeGravityEffectorStops, Rule::NonNegative);
    visit("_centralLightIntensity", _centralLightIntensity, Rule::NonNegative);
    visit("_particleRegenerationRate", _particleRegenerationRate, Rule::Any);
    visit("_palmAngleDotForCircularMovementDetection", _palmAngleDotForCircularMovementDetection, Rule::Any);
    visit("_handVelocityForCircularMovementDetection", _handVelocityForCircularMovementDetection, Rule::Any);
    visit("_handMovementTimeRequiredForCircularMovementDetection", _handMovementTimeRequiredForCircularMovementDetection,
          Rule::Any);
    visit("_gravityEffectorRadiusIncrease", _gravityEffectorRadiusIncrease);
    visit("_simulatedParticlesMax", _simulatedParticlesMax, Rule::NonNegative);
    visit("_regenerationCooldownAfterHandWasUsed", _regenerationCooldownAfterHandWasUsed, Rule::NonNegative);
    visit("_particleVelocityRequiredForDamage", _particleVelocityRequiredForDamage, Rule::NonNegative);
    visit("_desktopParticleVelocityRequiredForOrbital", _desktopParticleVelocityRequiredForOrbital, Rule::NonNegative);
    visit("_desktopParticleVelocityRequiredForDamage", _desktopParticleVelocityRequiredForDamage, Rule::NonNegative);
    visit("_onCastingHandToParticleRadius", _onCastingHandToParticleRadius, Rule::NonNegative);
    visit("_castCooldownAfterHandWasUsed", _castCooldownAfterHandWasUsed, Rule::NonNegative);
    visit("_postCastParticleControlMultiplier", _postCastParticleControlMultiplier, Rule::Any);
    visit("_throwCastVelocityMultiplier", _throwCastVelocityMultiplier);
    visit("_throwCastSpeedOffset", _throwCastSpeedOffset, Rule::NonNegative);
    visit("_castParticlesAmountOnSingleThrow", _castParticlesAmountOnSingleThrow, Rule::NonNegative);
    visit("_hapticResponseFrequency", _hapticResponseFrequency, Rule::Any);
    visit("_projectileSpreadCurve", _projectileSpreadCurve);
    visit("_spreadCurveMultiplier", _spreadCurveMultiplier);
    visit("_projectileVelocity", _projectileVelocity);
    visit("_projectileOrbital", _projectileOrbital);
    visit("_projectileRadialOrbit", _projectileRadialOrbit, Rule::Any);
    visit("_particleControlledColor", _particleControlledColor);
    visit("_particleDefaultColor", _particleDefaultColor);
    visit("_particleDamageColor", _particleDamageColor);
    visit("_optionalCastPrefabEffect", _optionalCastPrefabEffect);
    visit("_maxCastPerBooster", _maxCastPerBooster, Rule::NonNegative);
    visit("_handsSlowParticleSpeedLimitation", _handsSlowParticleSpeedLimitation, Rule::Any);
    visit("_energySphereSettings", _energySphereSettings);
    visit("_castNoiseStrength", _castNoiseStrength, Rule::Any);
    visit("_effectGainedAudioAsset", _effectGainedAudioAsset);
    visit("_castingAudioAsset", _castingAudioAsset);
    visit("_particleImpactAudioAsset", _particleImpactAudioAsset);
    visit("_particleDamageAudioAsset", _particleDamageAudioAsset);
    visit("_loopingCastingAudioClip", _loopingCastingAudioClip);
}

// Expects freshly constructed settings: a field that is missing or faulty is left as it was, which
// is its default only then.
void from_json(const json& object, WildWeaveSettings& settings) {
    // The one fault that throws to the caller, since without an object there are no fields to
    // read. 302 is the library's own id for a value of the wrong type.
    if (!object.is_object()) {
        throw nlohmann::json::type_error::create(
            302, "Wild Weave settings must be an object, not " + std::string(object.type_name()), &object);
    }
    FieldReader reader(object, settings, "");
    // Has to run before WarnUnknown, because the visit is what fills the list of known names; the
    // other way round, every field would be reported.
    settings.VisitFields(reader);
    // "type" and "name" are the loader's.
    reader.WarnUnknown({"type", "name"});
}

} // namespace WildWeave
