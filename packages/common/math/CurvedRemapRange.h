#pragma once
// Remapping through two curved ranges: the input curve shapes the normalised position, the output
// curve shapes the result.
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/common/math/CurvedRange.h"

namespace Verrin::Common {

struct CurvedRemapRange {
    std::shared_ptr<CurvedRange> Input;
    std::shared_ptr<CurvedRange> Output;

    CurvedRemapRange() = default;
    CurvedRemapRange(std::shared_ptr<CurvedRange> input, std::shared_ptr<CurvedRange> output)
        : Input(std::move(input)), Output(std::move(output)) {}

    float Remap(float x) const {
        if (Input == nullptr || Output == nullptr) throw Engine::NullReferenceException("CurvedRemapRange has no range.");
        return Output->Lerp(Input->InverseLerp(x));
    }
};

} // namespace Verrin::Common
