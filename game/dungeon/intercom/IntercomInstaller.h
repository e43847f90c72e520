#pragma once
// The scene installers that choose the intercoms' lines: each binds one IntercomLevelAudio in the
// scene's container, injected into every PlayIntercomStartEndDialog.
//
// IntercomInstaller reads the level from the scene's LoadDungeonSceneEvent (bound before it by the
// dungeon installer): `_intercomAudioObjects` is indexed by the mural's ID and its entries by the
// level counted from 1, so level L of N entries gets entry L - 1 and any other level an empty one. A
// scene without the event, without a mural, or whose mural ID has no lines asset gets the empty lines
// with a warning, and plays on silent. IntercomEmptyInstaller always binds the empty lines (scenes without
// intercom lines, the endless dungeon). A container that binds the lines already keeps its own.
// Installer components. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/IntercomAudioObject.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

class IntercomInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    IntercomInstaller();
    static void CopyFields(const IntercomInstaller& from, IntercomInstaller& to) { to._intercomAudioObjects = from._intercomAudioObjects; }

    void InstallBindings() override;

    // The lines of a level of a mural, from lines assets indexed by mural ID; empty when there are none.
    static ::WildWeave::IntercomLevelAudio ChooseLines(const std::vector<Engine::Handle<::WildWeave::IntercomAudioObject>>& objects,
                                                       int32_t muralId, int32_t level);

    // Editor data.
    std::vector<Engine::Handle<::WildWeave::IntercomAudioObject>> _intercomAudioObjects;
};

class IntercomEmptyInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    IntercomEmptyInstaller();
    static void CopyFields(const IntercomEmptyInstaller&, IntercomEmptyInstaller&) {}

    void InstallBindings() override;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
