#pragma once
// The field tables of the small rendering services' scene components. Guarded; main thread, at start-up.
namespace Verrin::Rendering {
void RegisterRenderingFieldTables();
}
