// The developer aids over a real layer: finished sentences that pick a record, and the editor commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/lit-decals/DebugDecalApplier.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/lit-decals/TestDecalBlit.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Rendering::LitDecal {
namespace {

using Engine::CommandBufferExecution;
using Engine::RenderCommand;
using Engine::RenderCommandKind;
using ::Verrin::Speech::UserFinishedSpeakingEvent;
using ::Verrin::Speech::UserSpeakType;

// Each test wakes one painted object, empties the engine's record of command buffers and then
// reads from it what an aid made the layer do.
class DecalAidsTest : public EngineTesting::EngineFixture {
protected:
    // The listeners are reached through a static call and not through the fixture, so they are
    // emptied here before the base teardown.
    void TearDown() override {
        ::Verrin::Entities::Events::EntityEvents::ClearListeners<UserFinishedSpeakingEvent>();
        EngineFixture::TearDown();
    }

    // Returns the object still inactive, so a test can add an aid and its settings before anything
    // wakes. The sizes must be set before that too, because the layer makes its textures when it
    // wakes.
    Engine::SceneObject* Painted(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Quad));
        object->AddComponent<Engine::MeshRenderer>();
        layer = object->AddComponent<LitDecalRenderer>();
        layer->SetResolution(8);
        layer->SetWetMapResolution(4);
        return object;
    }

    // What the layer's buffer did since the last reset: "clear" for a Clear, the copied albedo's name for a copy.
    static std::vector<std::string> Operations() {
        std::vector<std::string> out;
        for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions()) {
            if (run.bufferName != LitDecalRenderer::CommandBufferName) continue;
            // Each run adds at most one entry, because the first blit or clear ends the scan. A
            // Clear touches several textures in one run and still counts once; a run with neither
            // adds nothing.
            for (const RenderCommand& command : run.commands) {
                if (command.kind == RenderCommandKind::BlitFullscreen) {
                    // A copy of a missing texture does not end up as "none": the layer puts its
                    // own clear texture in, which has a name.
                    out.push_back(command.source.Get() == nullptr ? "none" : command.source.Get()->name());
                    break;
                }
                if (command.kind == RenderCommandKind::ClearRenderTarget) {
                    out.push_back("clear");
                    break;
                }
            }
        }
        return out;
    }

    static Engine::Texture2D* Texture(const char* name) {
        auto* texture = new Engine::Texture2D(2, 2);
        texture->SetName(name);
        return texture;
    }

    LitDecalRenderer* layer = nullptr;
};

TEST_F(DecalAidsTest, AFinishedSentenceAppliesTheFirstRecordItEqualsCaseIgnored) {
    Engine::SceneObject* object = Painted("Wall");
    auto* applier = object->AddComponent<DebugDecalApplier>();
    Engine::Texture2D* mud = Texture("Mud");
    Engine::Texture2D* moss = Texture("Moss");
    // The first two records differ only in case, so the one that gets applied shows which wins.
    // The flag at the end of the first asks for a clear before the copy.
    applier->SetDecals({
        DebugDecal{"Mud Wall", mud, nullptr, 0.5f, true},
        DebugDecal{"mud wall", moss, nullptr, 1.0f, false},
        DebugDecal{"moss", moss, nullptr, 1.0f, false},
    });
    object->SetActive(true);
    struct Case {
        std::string sentence;
        UserSpeakType type;
        std::vector<std::string> operations;
    };
    // "MUD WALL" equals two records, and only the first is applied. "moss please" merely contains
    // a record's name, and an empty sentence equals none, so neither does anything.
    const std::vector<Case> cases = {
        {"MUD WALL", UserSpeakType::Voice, {"clear", "Mud"}},
        {"moss", UserSpeakType::Keyboard, {"Moss"}},
        {"moss please", UserSpeakType::Voice, {}},
        {"", UserSpeakType::Simulated, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Drops the clear that waking the layer recorded, and later the work of the case before.
        Engine::Graphics::Reset();
        ::Verrin::Entities::Events::EntityEvents::Invoke(UserFinishedSpeakingEvent{c.sentence, c.type});
        EXPECT_EQ(Operations(), c.operations);
    }

    applier->SetEnabled(false);
    Engine::Graphics::Reset();
    ::Verrin::Entities::Events::EntityEvents::Invoke(UserFinishedSpeakingEvent{"moss", UserSpeakType::Voice});
    EXPECT_TRUE(Operations().empty()) << "not listening while disabled";
}

// The aid joins an object that is already active, so its start waits for the next frame and the
// setters below still come in time.
TEST_F(DecalAidsTest, TheBlitAidClearsAndCopiesWhenItFirstRunsAndOnItsCommands) {
    Engine::SceneObject* object = Painted("Test Wall");
    object->SetActive(true);
    auto* aid = object->AddComponent<TestDecalBlit>();
    aid->SetLitDecalRenderer(layer);
    aid->SetTextures(Texture("Chalk"), nullptr);
    // Waking the layer recorded a clear of its own, which would otherwise stand in front of the
    // aid's.
    Engine::Graphics::Reset();
    Frames(1);
    EXPECT_EQ(Operations(), (std::vector<std::string>{"clear", "Chalk"}));

    // No frame follows, so what is recorded next comes from the two commands alone.
    aid->SetTextures(nullptr, nullptr);
    Engine::Graphics::Reset();
    aid->Blit();
    aid->Clear();
    EXPECT_EQ(Operations(), (std::vector<std::string>{"Lit Decal Clear", "clear"})) << "a missing texture copies the clear one";

    // Without a layer it does nothing, when it starts or on a command.
    auto* idle = object->AddComponent<TestDecalBlit>();
    // The first aid has already started and does not start again, so anything recorded in this
    // frame would come from the idle one.
    Engine::Graphics::Reset();
    Frames(1);
    idle->Blit();
    idle->Clear();
    EXPECT_TRUE(Operations().empty());
}

} // namespace
} // namespace Verrin::WildWeave::Rendering::LitDecal
