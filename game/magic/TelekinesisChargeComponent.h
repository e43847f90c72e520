#pragma once
// A hovering object's charge, 0..1: at 0 the hover ends.
namespace WildWeave {

struct TelekinesisChargeComponent {
    float Charge = 0.0f;
};

} // namespace WildWeave
