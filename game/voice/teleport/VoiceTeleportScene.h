#pragma once
// One place the player can ask to be taken to (editor data): the scene's name, what makes its scene
// event, the areas that must be unlocked first, the platforms on which it may be named and its further
// spoken names. One place may have one entry per platform under the same scene name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/save/SceneProgression.h"
#include "game/voice/teleport/ISceneEventGenerator.h"
#include "packages/scene/platforms/Platform.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::WildWeave::Voice {

class VoiceTeleportScene {
public:
    VoiceTeleportScene() = default;
    VoiceTeleportScene(std::string sceneToUse, std::shared_ptr<ISceneEventGenerator> sceneEventGenerator,
                       Save::SceneProgression sceneProgression, PlatformMask platformMask, std::vector<std::string> synonyms)
        : _sceneToUse(std::move(sceneToUse)), _sceneEventGenerator(std::move(sceneEventGenerator)),
          _sceneProgression(sceneProgression), _platformMask(platformMask), _synonyms(std::move(synonyms)) {}

    const std::string& SceneName() const noexcept { return _sceneToUse; }
    // A fresh Generate() of the place's generator on every read; empty without a generator.
    SceneEventBox SceneEvent() const { return _sceneEventGenerator != nullptr ? _sceneEventGenerator->Generate() : SceneEventBox(); }
    Save::SceneProgression SceneProgression() const noexcept { return _sceneProgression; }
    PlatformMask Platforms() const noexcept { return _platformMask; }
    const std::vector<std::string>& Synonyms() const noexcept { return _synonyms; }

    // Injects the generator (a dungeon's receives its progression record).
    void InjectMembers(Engine::DI::Injector& in) {
        if (_sceneEventGenerator != nullptr) _sceneEventGenerator->InjectMembers(in);
    }

private:
    friend void RegisterVoiceTeleportFieldTables(); // the stored fields' table

    std::string _sceneToUse;
    // Held by reference, as the editor's polymorphic field: copies of the place share the generator.
    std::shared_ptr<ISceneEventGenerator> _sceneEventGenerator;
    Save::SceneProgression _sceneProgression = Save::SceneProgression::None;
    PlatformMask _platformMask;
    std::vector<std::string> _synonyms;
};

} // namespace Verrin::WildWeave::Voice
