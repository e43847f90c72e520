/*
 * Keeps the shared list of enabled force fields, validates each field's shape and distances, and
 * decides which fields an external-forces module takes. Enabling a field appends a handle to one
 * list held in EngineState, and disabling or destroying it takes the handle out, with _registered
 * keeping the two in step. Contains tests a point against the volume in the field's own space, so
 * callers transform the point first. The module keeps its own list of handles, which is separate
 * from the active list and does not change when a field is disabled.
 */
#include "engine/particles/ParticleSystemForceField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/particles/ParticleSystemModules.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

namespace {

struct FieldList {
    std::vector<Handle<ParticleSystemForceField>> fields;
};

// Released after the scene content and the templates, whose fields leave it as they go.
std::vector<Handle<ParticleSystemForceField>>& Active() { return EngineState::Get<FieldList>(TeardownRank::Services).fields; }

// The finiteness test is needed beside the sign test because NaN < 0 is false and would pass.
float CheckedRange(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw ArgumentOutOfRangeException(name, std::string("A force field's ") + name + " must be a finite distance, 0 or more (got " +
                                                    std::to_string(value) + ").");
    return value;
}

} // namespace

ParticleSystemForceField::ParticleSystemForceField() {
    // The static initialiser runs once, so the first field constructed registers the type and
    // later ones skip it.
    static const bool registered = (ComponentTypes::Register<ParticleSystemForceField>(), true);
    (void)registered;
}

// _registered is deliberately not copied: a copy that began as true would return early from
// OnComponentEnable and never enter the active list.
ParticleSystemForceField::ParticleSystemForceField(const ParticleSystemForceField& other)
    : Behaviour(other), _shape(other._shape), _startRange(other._startRange), _endRange(other._endRange),
      _length(other._length), _directionX(other._directionX), _directionY(other._directionY),
      _directionZ(other._directionZ), _gravity(other._gravity) {}

ParticleSystemForceField::~ParticleSystemForceField() = default;

void ParticleSystemForceField::SetShape(ParticleSystemForceFieldShape shape) {
    const auto value = static_cast<int32_t>(shape);
    // A cast can give the enum any integer. The upper bound relies on Box being the last value, so
    // a shape added after it needs this check and the switch in Contains extended.
    if (value < 0 || value > static_cast<int32_t>(ParticleSystemForceFieldShape::Box))
        throw ArgumentOutOfRangeException("shape", "Unknown force field shape " + std::to_string(value) + ".");
    _shape = shape;
}

void ParticleSystemForceField::SetStartRange(float range) { _startRange = CheckedRange(range, "startRange"); }
void ParticleSystemForceField::SetEndRange(float range) { _endRange = CheckedRange(range, "endRange"); }
void ParticleSystemForceField::SetLength(float length) { _length = CheckedRange(length, "length"); }

bool ParticleSystemForceField::Contains(Vector3 p) const noexcept {
    float distance = 0.0f;
    switch (_shape) {
        case ParticleSystemForceFieldShape::Sphere: distance = p.magnitude(); break;
        case ParticleSystemForceFieldShape::Hemisphere:
            if (p.y < 0.0f) return false;
            distance = p.magnitude();
            break;
        case ParticleSystemForceFieldShape::Cylinder:
            // The length is centred on the origin: with length 1, y = 0.5 is still inside and y =
            // 0.6 is out.
            if (std::fabs(p.y) > _length * 0.5f) return false;
            distance = std::sqrt(p.x * p.x + p.z * p.z);
            break;
        case ParticleSystemForceFieldShape::Box:
            // The largest axis distance makes the ranges half-extents of a cube: (0.2, -0.9, 0.5)
            // gives 0.9, inside an end range of 1.
            distance = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            break;
    }
    // Both ends are inclusive. The setters don't compare them, so they can be set in either order.
    return distance >= _startRange && distance <= _endRange;
}

const std::vector<Handle<ParticleSystemForceField>>& ParticleSystemForceField::ActiveFields() { return Active(); }

void ParticleSystemForceField::OnComponentEnable() {
    // Guards against a second entry for the same field.
    if (_registered) return;
    Active().emplace_back(this);
    _registered = true;
}

void ParticleSystemForceField::OnComponentDisable() {
    // Makes a repeated call harmless, as when destruction follows a disable.
    if (!_registered) return;
    auto& fields = Active();
    // Dead entries (fields destroyed without their hooks, as by engine resets) go too.
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [this](const Handle<ParticleSystemForceField>& h) { return h.IsNull() || h.Get() == this; }),
                 fields.end());
    _registered = false;
}

void ParticleSystemForceField::OnComponentDestroy() { OnComponentDisable(); }

} // namespace Engine

namespace Engine {

// External forces -------------------------------------------------------------------------------------

void ExternalForcesModule::AddInfluence(ParticleSystemForceField* field) {
    if (field == nullptr) throw ArgumentNullException("field", "Cannot add a null force field to external forces.");
    // Compares by identity, so adding a listed field again keeps its first position.
    if (std::find(_influences.begin(), _influences.end(), field) == _influences.end()) _influences.emplace_back(field);
}

void ExternalForcesModule::RemoveInfluence(const ParticleSystemForceField* field) {
    // Without this return, null would match the entry of a destroyed field, whose handle also
    // reads null.
    if (field == nullptr) return;
    auto it = std::find_if(_influences.begin(), _influences.end(),
                           [field](const Handle<ParticleSystemForceField>& h) { return h.Get() == field; });
    if (it != _influences.end()) _influences.erase(it);
}

void ExternalForcesModule::RemoveInfluence(int32_t index) {
    // Must come before the erase, which does no bounds check of its own.
    CheckIndex(index);
    _influences.erase(_influences.begin() + index);
}

ParticleSystemForceField* ExternalForcesModule::GetInfluence(int32_t index) const {
    CheckIndex(index);
    return _influences[static_cast<std::size_t>(index)].Get();
}

bool ExternalForcesModule::IsAffectedBy(const ParticleSystemForceField& field) const {
    // The List filter skips the layer test; the other two accept a field on a masked layer without
    // searching the list.
    const bool byMask = influenceFilter != ParticleSystemGameObjectFilter::List && influenceMask.Contains(field.sceneObject().layer());
    if (byMask) return true;
    if (influenceFilter == ParticleSystemGameObjectFilter::LayerMask) return false;
    return std::any_of(_influences.begin(), _influences.end(),
                       [&field](const Handle<ParticleSystemForceField>& h) { return h.Get() == &field; });
}

void ExternalForcesModule::CheckIndex(int32_t index) const {
    // With 3 influences, 0 to 2 pass and 3 throws; an empty list rejects every index.
    if (index < 0 || index >= influenceCount())
        throw ArgumentOutOfRangeException("index", "The influence index " + std::to_string(index) + " is outside 0.." +
                                                       std::to_string(influenceCount() - 1) + ".");
}

} // namespace Engine
