#pragma once
// The common part of the modulators: each frame one member of another component (the input, a
// MemberReference) is read, mapped into 0..1 through a threshold range and written into targets.
//
// An input is read according to its member's type, among the kinds a modulator accepts: a float as
// itself, a vector (2, 3 or 4 components) as its length, a bool as 1 or 0, a transform reference as its
// world position. Any other type, an unset input or a gone component logs "Uh oh" (every frame) and
// reads as 0: a zero vector for the vector inputs, false for the boolean one.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/MemberReference.h"
#include "packages/common/math/Range.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Modulators {

enum class InputKind : uint8_t { Float = 1, Vector = 2, Boolean = 4, Transform = 8 };
using InputKinds = uint8_t;
constexpr InputKinds operator|(InputKind a, InputKind b) { return static_cast<InputKinds>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }
constexpr InputKinds operator|(InputKinds a, InputKind b) { return static_cast<InputKinds>(a | static_cast<uint8_t>(b)); }
constexpr bool Accepts(InputKinds kinds, InputKind kind) { return (kinds & static_cast<uint8_t>(kind)) != 0; }

// The input as a number; context names the modulator in the log.
float ReadScalar(const Engine::MemberReference& input, InputKinds accepted, const Engine::Object* context);
bool ReadBoolean(const Engine::MemberReference& input, const Engine::Object* context);
// A vector member as itself, a transform reference as its world position.
Engine::Vector3 ReadPosition(const Engine::MemberReference& input, InputKinds accepted, const Engine::Object* context);

// After a tree is cloned: a target inside it becomes the copy's.
template <class T>
void Remap(Engine::Handle<T>& handle, const Engine::ComponentRemap& remap) {
    if (T* target = handle.Get()) handle = Engine::Handle<T>(remap.Map(target));
}
inline void Remap(Engine::Handle<Engine::SceneObject>& handle, const Engine::ComponentRemap& remap) {
    if (Engine::SceneObject* object = handle.Get()) handle = Engine::Handle<Engine::SceneObject>(&remap.Map(&object->transform())->sceneObject());
}

class Modulator : public Engine::SceneComponent {
public:
    const Engine::MemberReference& ModulatorInput() const noexcept { return _modulatorInput; }
    void SetModulatorInput(Engine::MemberReference input) { _modulatorInput = std::move(input); }

protected:
    Modulator() = default;
    Modulator(const Modulator&) = default;

    void Update() override { Modulate(); }
    // One frame's reading and writing.
    virtual void Modulate() = 0;

    float ReadScalar(InputKinds accepted) const { return Modulators::ReadScalar(_modulatorInput, accepted, this); }
    bool ReadBoolean() const { return Modulators::ReadBoolean(_modulatorInput, this); }
    Engine::Vector3 ReadPosition(InputKinds accepted) const { return Modulators::ReadPosition(_modulatorInput, accepted, this); }

private:
    Engine::MemberReference _modulatorInput;
};

// A modulator with a threshold and a list of output records. Each frame t = the input mapped through
// the threshold (0..1 unless set; 0 for a threshold with equal ends), and every record writes its
// target from t. An
// Output has `static constexpr InputKinds Accepts`, `void Apply(float t) const` and
// `void RemapComponents(const ComponentRemap&)` (its targets after a clone).
template <class Output>
class ThresholdModulator : public Modulator {
public:
    const Common::Range& ModulatorThreshold() const noexcept { return _modulatorThreshold; }
    void SetModulatorThreshold(Common::Range threshold) noexcept { _modulatorThreshold = threshold; }
    const std::vector<Output>& Outputs() const noexcept { return _outputs; }
    void SetOutputs(std::vector<Output> outputs) { _outputs = std::move(outputs); }

    void OnAfterClone(const Engine::ComponentRemap& remap) override {
        for (Output& output : _outputs) output.RemapComponents(remap);
    }

protected:
    void Modulate() override {
        const float t = Common::InverseLerp(_modulatorThreshold, ReadScalar(Output::Accepts));
        for (const Output& output : _outputs) output.Apply(t);
    }

private:
    Common::Range _modulatorThreshold = Common::Range::ZeroToOne;
    std::vector<Output> _outputs;
};

} // namespace Verrin::Modulators
