#pragma once
// A place whose scene event is editor data: Generate gives that one stored event every time, so what is
// set on it (the teleport effect) stays for the next command.
#include <utility>

#include "game/voice/teleport/ISceneEventGenerator.h"

namespace Verrin::WildWeave::Voice {

class SerializedSceneEventGenerator final : public ISceneEventGenerator {
public:
    SerializedSceneEventGenerator() = default;
    explicit SerializedSceneEventGenerator(SceneEventBox sceneEvent) : _sceneEvent(std::move(sceneEvent)) {}

    SceneEventBox Generate() override { return _sceneEvent; }

    // Editor data.
    void SetSceneEvent(SceneEventBox sceneEvent) { _sceneEvent = std::move(sceneEvent); }

private:
    friend void RegisterVoiceTeleportFieldTables(); // the stored fields' table

    SceneEventBox _sceneEvent;
};

} // namespace Verrin::WildWeave::Voice
