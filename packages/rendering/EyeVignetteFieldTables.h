#pragma once
// The eye vignette's scene table. Guarded; main thread, at start-up.
namespace Verrin::Rendering {
void RegisterEyeVignetteFieldTables();
}
