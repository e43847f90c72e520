#pragma once
namespace WildWeave {

// On a hand entity while a throw is being charged on the flat screen.
struct DesktopIsThrowChargingComponent {};

} // namespace WildWeave
