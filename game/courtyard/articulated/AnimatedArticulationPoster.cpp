/*
 * Two ways of choosing the picture of an ArticulationPoster: one steps through a list on a timer,
 * the other draws once at random. Both hand the texture to the poster's SetTexture and do nothing
 * without a poster or with an empty list.
 */
#include "game/courtyard/articulated/AnimatedArticulationPoster.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

AnimatedArticulationPoster::AnimatedArticulationPoster() {
    static const bool registered = (Engine::ComponentTypes::Register<AnimatedArticulationPoster>(), true);
    (void)registered;
}

// The index isn't checked here; callers must keep it below the list's size.
void AnimatedArticulationPoster::Show(std::size_t index) {
    if (ArticulationPoster* poster = _poster.Get()) poster->SetTexture(_animatedTextures[index].Get());
}

void AnimatedArticulationPoster::Start() {
    if (!_animatedTextures.empty()) Show(0);
}

void AnimatedArticulationPoster::Update() {
    if (_animatedTextures.empty()) return;
    _timerForAnimation += Engine::Time::deltaTime();
    if (_timerForAnimation < _secondsBetweenFrames) return;
    // The list is public and may have shrunk since the last step, so the counter is checked before
    // it is used.
    if (_counterForMaterials >= _animatedTextures.size()) _counterForMaterials = 0;
    Show(_counterForMaterials);
    // The overshoot is dropped: with a period of 1 s and frames of 0.3 s, pictures change every
    // 1.2 s.
    _timerForAnimation = 0.0f;
    _counterForMaterials = (_counterForMaterials + 1) % _animatedTextures.size();
}

RandomPosterTexture::RandomPosterTexture() {
    static const bool registered = (Engine::ComponentTypes::Register<RandomPosterTexture>(), true);
    (void)registered;
}

void RandomPosterTexture::Start() {
    if (_textures.empty()) return;
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(_textures.size()));
    if (ArticulationPoster* poster = _articulationPoster.Get()) poster->SetTexture(_textures[static_cast<std::size_t>(index)].Get());
}

} // namespace WildWeave
