#pragma once

namespace Engine::DI {

// Whether a container has a kernel of its own and who drives it.
enum class KernelMode {
    Inherit,  // no kernel of its own: Kernel() is the nearest ancestor's and its contract bindings are not driven
    Own,      // its own kernel, driven by whoever holds the container (a scene context)
    Attached, // its own kernel, driven and disposed with its parent's kernel (sub-containers from installers)
};

} // namespace Engine::DI
