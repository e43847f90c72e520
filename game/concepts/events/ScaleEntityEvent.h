#pragma once
// The target is being scaled to this uniform scale (the size spell); each kind of entity's size
// handler carries it out.
namespace WildWeave {

struct ScaleEntityEvent {
    float NewScale = 1.0f;
};

} // namespace WildWeave
