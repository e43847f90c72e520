#pragma once
// Drives float members of other components from one input member: each frame t = the input (a float,
// a vector's length or a bool as 1/0) mapped through the threshold, and every output member :=
// its output range's min + (max − min) × t. Unexpected input types read as 0 (Modulator.h).
// Outputs are float members only (a file naming another type is refused).
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/MemberReference.h"
#include "packages/common/math/Range.h"

namespace Verrin::Modulators {

class FloatModulator final : public Engine::SceneComponent {
public:
    struct Output {
        Engine::MemberReference _output;
        Common::Range _outputRange;
    };

    const Engine::MemberReference& ModulatorInput() const noexcept { return _modulatorInput; }
    void SetModulatorInput(Engine::MemberReference input) { _modulatorInput = std::move(input); }
    const Common::Range& ModulatorThreshold() const noexcept { return _modulatorThreshold; }
    void SetModulatorThreshold(Common::Range threshold) noexcept { _modulatorThreshold = threshold; }
    const std::vector<Output>& Outputs() const noexcept { return _outputs; }
    void SetOutputs(std::vector<Output> outputs) { _outputs = std::move(outputs); }
    void OnAfterClone(const Engine::ComponentRemap& remap) override {
        for (Output& output : _outputs) output._output.RemapComponents(remap);
    }

protected:
    void Update() override;

private:
    Engine::MemberReference _modulatorInput;
    Common::Range _modulatorThreshold = Common::Range::ZeroToOne;
    std::vector<Output> _outputs;
};

} // namespace Verrin::Modulators
