#pragma once
// The courtyard as the runner builds it: the game's scene content (BuildMainScene) and the courtyard's
// own props.
//
//   Spawn Points            Default (0, 0, -6), Mural (8, 0, 4), Dynamic (DynamicUserSpawnPoint):
//                           UserSpawnPoint each, disabled until the arrival enables one
//   Courtyard Arrival       CourtyardUserSpawn: a LoadCourtyardMuralSceneEvent arrives at the mural; coming
//                           from the courtyard itself (the menu's restart) at the dynamic point; else the
//                           default one
//   Well (-8, 0, 8)         WellFunctionality
//     Well Trigger          the shaft's bottom, 1.2 m box trigger with its entity and TriggerTheWellMan
//     Bucket                hanging above the trigger
//
// The well man's lines are made with the project context (CourtyardContent) and released with it; his
// feature type "Well Guy" is entered in the feature types' resources folder before boot
// (RegisterCourtyardContent), so that the registry knows it.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "packages/audio/AudioClipAsset.h"

namespace WildWeave {

inline constexpr const char* WellGuyFeatureName = "Well Guy";
inline const Engine::Vector3 CourtyardDefaultSpawn{0.0f, 0.0f, -6.0f};
inline const Engine::Vector3 CourtyardMuralSpawn{8.0f, 0.0f, 4.0f};
inline const Engine::Vector3 CourtyardWell{-8.0f, 0.0f, 8.0f};

// The well man's three lines, made with the project context and destroyed with it.
class CourtyardContent final : public Engine::DI::IDisposable {
public:
    CourtyardContent();
    void Dispose() override;

    std::vector<Engine::Handle<Verrin::Audio::AudioClipAsset>> wellManLines;
};

// Before boot: the feature types the courtyard's props reserve and listen to.
void RegisterCourtyardContent();

// The builder of the courtyard; needs the project context (RigContent, CourtyardContent).
void BuildCourtyardScene(Engine::Scene& scene);

} // namespace WildWeave
