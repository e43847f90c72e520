#pragma once
// Where the scripted controllers go for the lightning and spectral-orb gestures the game ships
// (assets/data/graphs/lightning.json and spectral-orb.json), in the rig's space with the head at 1.6 m.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/input/actions/InputSource.h"

namespace LightningOrbGestures {

// Lightning: both hands before the chest, 40 cm apart (the graph takes palms 25 to 70 cm apart).
inline constexpr Engine::Vector3 LightningLeft{-0.2f, 1.2f, 0.3f};
inline constexpr Engine::Vector3 LightningRight{0.2f, 1.2f, 0.3f};
// No lightning: the hands before the chest, 10 cm apart.
inline constexpr Engine::Vector3 TogetherLeft{-0.05f, 1.2f, 0.3f};
inline constexpr Engine::Vector3 TogetherRight{0.05f, 1.2f, 0.3f};

// The spectral orb: the hand swung low in front, the palm turned forward. Both hands swung so are
// 80 cm apart, wider than lightning's gesture.
inline Engine::Vector3 Underhand(Verrin::Input::InputSource hand) {
    return {hand == Verrin::Input::InputSource::LeftHand ? -0.55f : 0.25f, 0.85f, 0.4f};
}
// The hand's down axis turned forward: the palm faces where an underhand throw goes.
inline Engine::Quaternion PalmForward() { return Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f); }
// No orb: the right hand at the chest, palm down; the left hangs at the side (two hands at the chest
// would make lightning's gesture).
inline Engine::Vector3 AtRest(Verrin::Input::InputSource hand) {
    return hand == Verrin::Input::InputSource::LeftHand ? Engine::Vector3{-0.4f, 0.9f, 0.0f} : Engine::Vector3{0.2f, 1.2f, 0.3f};
}

} // namespace LightningOrbGestures
