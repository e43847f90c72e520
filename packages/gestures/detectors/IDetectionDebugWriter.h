#pragma once
// Where a detector test reports the numbers inside its detector while it is tuned: values written
// once, and float values it asks to have sampled on every frame shown. Watching a label twice is a
// programming error. Main thread only.
#include <string>

#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class IDetectionDebugWriter {
public:
    virtual ~IDetectionDebugWriter() = default;
    virtual void Write(const std::string& label, float value) = 0;
    virtual void Watch(const std::string& label, VariablePtr<float> variable) = 0;
    // Forgets the written values; watched values stay.
    virtual void Clear() = 0;
};

} // namespace Verrin::Gestures
