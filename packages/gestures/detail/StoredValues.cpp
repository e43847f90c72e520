/*
 * Converts gesture values to and from JSON through two overload sets chosen by the C++ type of the
 * value. The readers share a few checkers: Number tests one value, Floats an array of exact
 * length, and Field looks up a key; a mismatch ends in Expected, which throws. A reader assigns
 * its output only after the checks have passed, so a failed read leaves the caller's old value in
 * place. The writers use the same keys and element order.
 */
#include "packages/gestures/detail/StoredValues.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures::Detail {

using nlohmann::json;

namespace {

[[noreturn]] void Expected(const char* what, const json& got) {
    throw Engine::InvalidCastException(std::string("Expected ") + what + ", got " + got.dump() + ".");
}

// Integers count as numbers, so 1 reads as 1.0; the string "1" and true are refused.
float Number(const json& j, const char* what) {
    if (!j.is_number()) Expected(what, j);
    return j.get<float>();
}

template <int N>
void Floats(const json& j, float* out, const char* what) {
    // The length must match exactly: for N = 3, arrays of 2 or 4 numbers both fail.
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) Expected(what, j);
    for (int i = 0; i < N; ++i) out[i] = Number(j[static_cast<std::size_t>(i)], what);
}

Engine::Vector3 Vector(const json& j) {
    float f[3];
    Floats<3>(j, f, "an array of 3 numbers");
    return {f[0], f[1], f[2]};
}

json Array(const Engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// An absent key and a stored null look the same to the caller, which decides whether the field is
// optional. The result may refer into the given object, so it must not outlive it.
const json& Field(const json& object, const char* key, const char* what) {
    if (!object.is_object()) Expected(what, object);
    // Static because it is returned by reference; a default-constructed json is null.
    static const json missing;
    auto it = object.find(key);
    return it == object.end() ? missing : *it;
}

} // namespace

void ReadStored(const json& j, float& value) { value = Number(j, "a number"); }

void ReadStored(const json& j, Common::Hand& value) {
    // The match is case-sensitive, and a value that is not a string matches neither name and so
    // reaches Expected.
    if (j == "Left")
        value = Common::Hand::Left;
    else if (j == "Right")
        value = Common::Hand::Right;
    else
        Expected("\"Left\" or \"Right\"", j);
}

void ReadStored(const json& j, Engine::Vector3& value) { value = Vector(j); }
void ReadStored(const json& j, Common::Position& value) { value = Vector(j); }
void ReadStored(const json& j, Common::Direction& value) { value = Vector(j); }

void ReadStored(const json& j, Common::PoseData& value) {
    constexpr const char* what = "a pose {\"position\", \"rotation\", \"velocity\", \"angularVelocity\", \"lostTracking\"}";
    // Fields are filled into a local copy of the identity, so {} gives the identity pose and a bad
    // later field does not leave the output half changed.
    Common::PoseData pose = Common::PoseData::Identity();
    if (const auto& p = Field(j, "position", what); !p.is_null()) pose.Position = Vector(p);
    if (const auto& r = Field(j, "rotation", what); !r.is_null()) {
        float f[4];
        Floats<4>(r, f, "a rotation [x, y, z, w]");
        pose.Rotation = Engine::Quaternion(f[0], f[1], f[2], f[3]);
    }
    if (const auto& v = Field(j, "velocity", what); !v.is_null()) pose.Velocity = Vector(v);
    if (const auto& a = Field(j, "angularVelocity", what); !a.is_null()) pose.AngularVelocity = Vector(a);
    if (const auto& l = Field(j, "lostTracking", what); !l.is_null()) {
        if (!l.is_boolean()) Expected("true or false", l);
        pose.LostTracking = l.get<bool>();
    }
    value = pose;
}

void ReadStored(const json& j, Common::Range& value) {
    constexpr const char* what = "a range {\"min\", \"max\"}";
    // Both keys are required: for {"min": 0}, Field gives null for max and Number throws with "got
    // null".
    value = Common::Range(Number(Field(j, "min", what), what), Number(Field(j, "max", what), what));
}

void ReadStored(const json& j, Threshold& value) {
    constexpr const char* what = "a threshold {\"whenUndetected\", \"whenDetected\"}";
    value = Threshold{Number(Field(j, "whenUndetected", what), what), Number(Field(j, "whenDetected", what), what)};
}

void WriteStored(json& j, float value) { j = value; }
void WriteStored(json& j, Common::Hand value) { j = value == Common::Hand::Left ? "Left" : "Right"; }
void WriteStored(json& j, const Engine::Vector3& value) { j = Array(value); }
void WriteStored(json& j, const Common::Position& value) { j = Array(value); }
void WriteStored(json& j, const Common::Direction& value) { j = Array(value); }

// Writes all five fields, also those that equal the defaults; the rotation order x, y, z, w has to
// match the reader's.
void WriteStored(json& j, const Common::PoseData& value) {
    const Engine::Quaternion& r = value.Rotation;
    j = {{"position", Array(value.Position)},
            {"rotation", json::array({r.x, r.y, r.z, r.w})},
            {"velocity", Array(value.Velocity)},
            {"angularVelocity", Array(value.AngularVelocity)},
            {"lostTracking", value.LostTracking}};
}

// The nested braces become an object because each inner list is a pair that starts with a string.
void WriteStored(json& j, const Common::Range& value) { j = {{"min", value.min}, {"max", value.max}}; }

void WriteStored(json& j, const Threshold& value) {
    j = {{"whenUndetected", value.WhenUndetected}, {"whenDetected", value.WhenDetected}};
}

} // namespace Verrin::Gestures::Detail
