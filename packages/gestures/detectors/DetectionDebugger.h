#pragma once
// Collects the numbers detector tests report while a detector is tuned: values written with the real
// time they were set, and watched float values sampled on the frame shown each time the values are
// asked for. A label is watched once: a second Watch of it (another test on the same debugger) is
// refused with ArgumentException. Clear forgets the written entries and keeps the watches; an entry
// written once and never again keeps its value and ages. Nothing in the game makes one: a developer's
// driver does. Main thread only.
#include <map>
#include <string>

#include "packages/gestures/IVariable.h"
#include "packages/gestures/detectors/IDetectionDebugReader.h"
#include "packages/gestures/detectors/IDetectionDebugWriter.h"

namespace Verrin::Gestures {

class DetectionDebugger final : public IDetectionDebugReader, public IDetectionDebugWriter {
public:
    DebugValues GetValues(const UserFrame& frame) override;
    void Write(const std::string& label, float value) override;
    // ArgumentNullException for a null variable, ArgumentException for a label already watched.
    void Watch(const std::string& label, VariablePtr<float> variable) override;
    void Clear() override;

private:
    std::map<std::string, VariablePtr<float>> _watchedVariables;
    DebugValues::Entries _debugValues;
};

} // namespace Verrin::Gestures
