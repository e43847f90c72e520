#pragma once
// Telekinesis's load-time hooks, registered by the runner before the engine boots: after the first
// scene has loaded, held objects start counting as being interacted with (TelekinesisGrabHandler).
namespace WildWeave {

void RegisterTelekinesisLoadTimeHooks();

} // namespace WildWeave
