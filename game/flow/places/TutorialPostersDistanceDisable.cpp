/*
 * Show and Hide, called through the shared poster events, both pass each entry to Scale, which
 * replaces the entry's running tween and pending activation step with new ones. The tween and
 * routine handles stored in each ScaleObject are what make a quick reversal possible.
 */
#include "game/flow/places/TutorialPostersDistanceDisable.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/flow/places/TutorialPosterTrigger.h"

namespace Verrin::WildWeave {

void TutorialPostersDistanceDisable::CopyFields(const TutorialPostersDistanceDisable& from,
                                                TutorialPostersDistanceDisable& to) {
    to._scaleObjects.clear();
    // The tween and routine handles start empty in the copy; sharing them would let one component
    // stop the other's animation.
    for (const ScaleObject& scaleObject : from._scaleObjects)
        to._scaleObjects.push_back({scaleObject.Poster, scaleObject._scale, {}, {}});
}

void TutorialPostersDistanceDisable::OnEnable() {
    TutorialPosterTrigger::PosterTriggerEvent().Add(Engine::Action::From<&TutorialPostersDistanceDisable::Show>(this));
    TutorialPosterTrigger::PosterExitTriggerEvent().Add(Engine::Action::From<&TutorialPostersDistanceDisable::Hide>(this));
}

void TutorialPostersDistanceDisable::OnDisable() {
    // Removal has to name the same method and instance as the Add in OnEnable.
    TutorialPosterTrigger::PosterTriggerEvent().Remove(Engine::Action::From<&TutorialPostersDistanceDisable::Show>(this));
    TutorialPosterTrigger::PosterExitTriggerEvent().Remove(
        Engine::Action::From<&TutorialPostersDistanceDisable::Hide>(this));
}

void TutorialPostersDistanceDisable::Show() {
    for (std::size_t i = 0; i < _scaleObjects.size(); ++i) Scale(i, _scaleObjects[i]._scale, ShowDuration, true);
}

void TutorialPostersDistanceDisable::Hide() {
    const Engine::Vector3 hidden(HiddenScale, HiddenScale, HiddenScale);
    for (std::size_t i = 0; i < _scaleObjects.size(); ++i) Scale(i, hidden, HideDuration, false);
}

void TutorialPostersDistanceDisable::Scale(std::size_t index, Engine::Vector3 to, float duration, bool show) {
    ScaleObject& scaleObject = _scaleObjects[index];
    Engine::SceneObject* poster = scaleObject.Poster.Get();
    // An entry whose poster is gone is skipped, and the others still animate.
    if (poster == nullptr) return;
    // Two scale tweens on one poster would fight, and the longer grow would outlast a hide.
    if (scaleObject._scaleTween.IsActive()) scaleObject._scaleTween.Kill();
    scaleObject._scaleTween = Engine::Tweens::Scale(poster->transform(), to, duration)
                                  .SetEase(show ? Engine::Ease::OutBack : Engine::Ease::InBack);
    if (scaleObject._scaleRoutine) StopRoutine(scaleObject._scaleRoutine);
    scaleObject._scaleRoutine = nullptr;
    // A hide waits 0.5 s, the length of its shrink, so the poster is not switched off halfway. A
    // show waits 0 s, because the growth can only be seen once the object is active.
    scaleObject._scaleRoutine = StartRoutine(SetActiveAfter(index, show ? 0.0f : HideDuration, show));
}

Engine::Routine TutorialPostersDistanceDisable::SetActiveAfter(std::size_t index, float seconds, bool active) {
    co_yield Engine::WaitForSeconds{seconds};
    // Looked up after the wait by index, so no reference into the vector is held while the routine
    // is suspended.
    ScaleObject& scaleObject = _scaleObjects[index];
    if (Engine::SceneObject* poster = scaleObject.Poster.Get()) poster->SetActive(active);
    // Cleared so that the next Scale does not try to stop a step that has already finished.
    scaleObject._scaleRoutine = nullptr;
}

} // namespace Verrin::WildWeave
