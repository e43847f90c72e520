#pragma once
// The visiting bat arrived, and died.
namespace WildWeave {

struct BatEnteredEvent {};
struct BatKilledEvent {};

} // namespace WildWeave
