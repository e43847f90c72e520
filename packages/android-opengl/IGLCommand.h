#pragma once
// A graphics call queued on the main thread and run on the render thread by the application's Java class
// (AndroidOpenGL::Call): its arguments, made on the main thread in the order of the Java method's
// parameters, and the method's JNI signature. The Java method is named after the command type: each
// command type declares it as `static constexpr const char* Name`.
#include <string>
#include <vector>

#include "engine/render/JavaNative.h"

namespace Verrin::Rendering {

class IGLCommand {
public:
    virtual ~IGLCommand() = default;
    virtual std::vector<Engine::jvalue> CreateArgumentArray() const = 0;
    virtual std::string MethodSignature() const = 0;
};

} // namespace Verrin::Rendering
