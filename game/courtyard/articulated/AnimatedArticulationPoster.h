#pragma once
// A flip-book poster: shows _animatedTextures in turn on the poster of its object, one every
// _secondsBetweenFrames, wrapping round. The first picture shows from the first frame, and again as the
// first step of the cycle, so it stays for two periods at the start. An empty list does nothing; a
// list of one keeps showing it. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Texture2D.h"
#include "game/courtyard/articulated/ArticulationPoster.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class AnimatedArticulationPoster final : public Verrin::Common::WiredComponent<AnimatedArticulationPoster> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&AnimatedArticulationPoster::_poster));
    }

    AnimatedArticulationPoster();

    // Editor data.
    std::vector<Engine::Handle<Engine::Texture2D>> _animatedTextures;
    float _secondsBetweenFrames = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(std::size_t index);

    Engine::Handle<ArticulationPoster> _poster;
    float _timerForAnimation = 0.0f;
    std::size_t _counterForMaterials = 0;
};

// Shows one of _textures, chosen at random, on the poster of its object in its first frame.
class RandomPosterTexture final : public Verrin::Common::WiredComponent<RandomPosterTexture> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&RandomPosterTexture::_articulationPoster));
    }

    RandomPosterTexture();

    // Editor data.
    std::vector<Engine::Handle<Engine::Texture2D>> _textures;

protected:
    void Start() override;

private:
    Engine::Handle<ArticulationPoster> _articulationPoster;
};

} // namespace WildWeave
