#pragma once
// The installers that make the Observer Vessel's blending player and animation-event manager
// injectable in its own context (see GenericComponentInstaller): its general reactions and its attack
// play their clips on that player, and its mover hears the teleport event from that manager.
// Namespace Verrin::WildWeave::Agents::Vessel. Main thread only.
#include "engine/animation/AnimationPlayer.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave::Agents::Vessel {

class AnimationPlayerInstaller final : public GenericComponentInstaller<Engine::AnimationPlayer> {
public:
    AnimationPlayerInstaller();
    static void CopyFields(const AnimationPlayerInstaller& from, AnimationPlayerInstaller& to) { to.CopyComponentFrom(from); }
};

class AnimationEventManagerInstaller final : public GenericComponentInstaller<Agents::AnimationEventManager> {
public:
    AnimationEventManagerInstaller();
    static void CopyFields(const AnimationEventManagerInstaller& from, AnimationEventManagerInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave::Agents::Vessel
