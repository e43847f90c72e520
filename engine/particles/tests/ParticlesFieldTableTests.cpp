// Particle systems read from a scene file.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace ParticlesFieldTableTests {

using namespace Engine;

// A system brings its renderer; the renderer the file lists after it is that one, with the file's fields.
TEST(ParticleFiles, TheListedRendererIsTheOneTheSystemBrought) {
    Application::Reset();
    RegisterParticlesFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Sparks", "components": [
        { "type": "Engine.ParticleSystem" },
        { "type": "Engine.ParticleSystemRenderer", "fields": { "shadowCastingMode": "Off" } } ] } ] })",
                                       "particles.json");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    std::vector<ParticleSystemRenderer*> renderers;
    SceneObject::Find("Sparks", true)->GetComponents(renderers);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->shadowCastingMode(), ShadowCastingMode::Off);
    Application::Reset();
}

} // namespace ParticlesFieldTableTests
