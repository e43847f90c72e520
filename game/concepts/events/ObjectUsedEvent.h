#pragma once
// An object was used (invoked on the object).
namespace WildWeave {

struct ObjectUsedEvent {};

} // namespace WildWeave
