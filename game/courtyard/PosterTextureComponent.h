#pragma once
// On a poster's entity: the picture it shows, given by whoever spawned the poster.
#include "engine/core/Handle.h"
#include "engine/render/Texture2D.h"

namespace WildWeave {

struct PosterTextureComponent {
    PosterTextureComponent() = default;
    explicit PosterTextureComponent(Engine::Handle<Engine::Texture2D> texture) : Texture(std::move(texture)) {}

    Engine::Handle<Engine::Texture2D> Texture;
};

} // namespace WildWeave
