#pragma once
// Warms the shader variants of stereo rendering and of the sight effect by drawing them once per run:
// after 0.2 s of game time the prewarm camera is switched on and this object makes one full turn in
// 0.3 s with "STEREO_MULTIVIEW_ON", then another with "SIGHT_EFFECT" as well; then both keywords go off,
// the camera off, and the object is destroyed. Once done, any later instance (a later scene) destroys
// its object at start without touching the keywords. Game time: a time scale of 0 holds the sequence.
//
// PrewarmShaders is the loading screen's budgeted prewarmer; its sequence ends at once and its settings
// are kept for the editor only.
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Rendering {

class ShaderPrewarmer : public Engine::SceneComponent {
public:
    static constexpr const char* StereoKeyword = "STEREO_MULTIVIEW_ON";
    static constexpr const char* SightKeyword = "SIGHT_EFFECT";
    static constexpr float TurnTime = 0.3f;

    // Set once prewarming has finished; lasts until the engine is reset (the application's run).
    static bool HasPreWarmedShaders();

    Engine::Routine PreWarmShaders();

    void Start() override;

    // Editor data: the camera looking at this object, its object inactive except while prewarming.
    Engine::Handle<Engine::Camera> _PreWarmCamera;

private:
    Engine::Routine Spin();
};

class PrewarmShaders : public Engine::SceneComponent {
public:
    Engine::Routine TryPrewarmShaders();

    // Editor data, not read by the sequence.
    std::vector<std::string> _shaderVariantCollections;
    int _variantToPreWarmPerFrame = 2;
    int _frameBudgetMs = 30;
    float _maxTotalPrewarmingTime = 40.0f;
    std::string _progressUI;
};

} // namespace Verrin::WildWeave::Rendering
