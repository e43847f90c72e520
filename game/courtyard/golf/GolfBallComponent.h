#pragma once
// Marks a golf ball's entity: force fields bend only balls whose marker is enabled. Given to the ball in
// its template.
namespace WildWeave {

struct GolfBallComponent {};

} // namespace WildWeave
