#pragma once
// Gives each renderer of the decal receiver on this object a droplet renderer (on that renderer's own
// object) sharing one Settings record, when it wakes. Main thread only.
#include <memory>

#include "engine/scene/SceneComponent.h"
#include "game/trail-decals/DecalDropletRenderer.h"

namespace Verrin::WildWeave {

class DecalDropletRendererGroup : public Engine::SceneComponent {
public:
    DecalDropletRenderer::Settings& settings() noexcept { return *_settings; }
    // Editor data: before the group wakes.
    void SetSettings(const DecalDropletRenderer::Settings& settings) { *_settings = settings; }

protected:
    void Awake() override;

private:
    friend void RegisterTrailDecalFieldTables(); // the stored fields' table
    const DecalDropletRenderer::Settings& StoredSettings() const noexcept { return *_settings; }
    std::shared_ptr<DecalDropletRenderer::Settings> _settings = std::make_shared<DecalDropletRenderer::Settings>();
};

} // namespace Verrin::WildWeave
