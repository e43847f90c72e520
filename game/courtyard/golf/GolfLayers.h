#pragma once
// The physics layers the course is built on. A ball rolls on layer Ball; a cup moves a ball that drops
// in to layer Cup, which passes through the cup covers (layer CupCover) that the ball otherwise rolls
// over. A held club is on layer Cup, a dropped one on layer Ball. A club scraping layer Green plays its
// ground-hit sound.
namespace WildWeave::GolfLayers {

inline constexpr int Ball = 8;
inline constexpr int Cup = 10;
inline constexpr int CupCover = 11;
inline constexpr int Green = 13;

// Names the layers and lets layer Cup pass through the covers. Part of the project's physics settings:
// called at start-up, after the physics was reset. Main thread.
void ApplyProjectSettings();

} // namespace WildWeave::GolfLayers
