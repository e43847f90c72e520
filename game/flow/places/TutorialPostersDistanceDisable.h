#pragma once
// The tutorial posters that pop up while the player stands in a poster area. On PosterTriggerEvent each
// poster grows to its full scale over 1 s (back ease-out) and is activated the next frame; on
// PosterExitTriggerEvent it shrinks to 0.0001 over 0.5 s (back ease-in) and is deactivated 0.5 s of
// scaled game time later. A new show or hide stops the poster's pending step and its running scale
// tween, so leaving and coming back within 0.5 s keeps the poster and grows it back. Listens while
// enabled; a step of a disabled component does not run. Posters must sit below this component's
// object (or elsewhere), never on it. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Verrin::WildWeave {

// One popping poster: the object and its full-size local scale (editor data), its pending step.
struct ScaleObject {
    Engine::Handle<Engine::SceneObject> Poster;
    Engine::Vector3 _scale = Engine::Vector3::one();
    Engine::RoutineHandle _scaleRoutine;
    Engine::Tween _scaleTween;
};

class TutorialPostersDistanceDisable : public Engine::SceneComponent {
public:
    static constexpr float ShowDuration = 1.0f;
    static constexpr float HideDuration = 0.5f;
    static constexpr float HiddenScale = 0.0001f;

    static void CopyFields(const TutorialPostersDistanceDisable& from, TutorialPostersDistanceDisable& to);

    // Editor data: the posters and their full-size scales.
    void SetScaleObjects(std::vector<ScaleObject> scaleObjects) { _scaleObjects = std::move(scaleObjects); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();
    void Scale(std::size_t index, Engine::Vector3 to, float duration, bool show);
    Engine::Routine SetActiveAfter(std::size_t index, float seconds, bool active);

    std::vector<ScaleObject> _scaleObjects;
};

} // namespace Verrin::WildWeave
