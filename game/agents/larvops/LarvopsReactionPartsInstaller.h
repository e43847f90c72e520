#pragma once
// Makes the components the Larvops's reactions play on injectable in its own context: the blending
// player, the eyes' look-at animator (blinking), the shared material instance and the body's contact
// forwarder. Each one set is bound as its type and read when resolved (null once destroyed); one left
// unset is not bound, and the reactions do without it. A copy from a template points at the copy's own
// components. Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsReactionPartsInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    LarvopsReactionPartsInstaller();
    LarvopsReactionPartsInstaller(const LarvopsReactionPartsInstaller& other);
    static void CopyFields(const LarvopsReactionPartsInstaller& from, LarvopsReactionPartsInstaller& to);

    void InstallBindings() override;

    // Editor data.
    Engine::Handle<Engine::AnimationPlayer> _animationPlayer;
    Engine::Handle<Engine::LookAtAnimator> _eyesAnimator;
    Engine::Handle<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::Handle<::WildWeave::OnCollisionEnterDelegate> _collisionEnter;

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
};

} // namespace Verrin::WildWeave::Agents::Larvops
