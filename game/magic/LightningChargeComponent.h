#pragma once
// On the user's entity: the lightning's charge, 0 to 1. The lightning announces each change of it
// through the component's changed event, for the rest of the game to follow.
namespace WildWeave {

struct LightningChargeComponent {
    float Charge = 0.0f;
};

} // namespace WildWeave
