#pragma once
// The run-time dungeon: the scene component that carries a layout generator, whose dungeon it makes
// under its own object. With generateOnStart (the default) it generates when it starts. Its copy (a
// template instance) takes the settings (flow, seed, randomise flag, attempts, generate-on-start), not
// the hook, the listeners, the steps or the dungeon. Main thread only.
#include "engine/dungeon/DungeonGenerator.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

class RuntimeDungeon final : public SceneComponent {
public:
    RuntimeDungeon();

    DungeonGenerator& generator() noexcept { return _generator; }
    const DungeonGenerator& generator() const noexcept { return _generator; }

    bool generateOnStart() const noexcept { return _generateOnStart; }
    void SetGenerateOnStart(bool value) noexcept { _generateOnStart = value; }

    // The generator's Generate.
    bool Generate() { return _generator.Generate(); }

    static void CopyFields(const RuntimeDungeon& from, RuntimeDungeon& to);

    void Start() override;

private:
    DungeonGenerator _generator{this};
    bool _generateOnStart = true;
};

} // namespace Engine
