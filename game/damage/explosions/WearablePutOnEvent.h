#pragma once
// A wearable was put on.
namespace WildWeave {

struct WearablePutOnEvent {};

} // namespace WildWeave
