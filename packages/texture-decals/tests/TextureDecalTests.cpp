/*
 * Exercises decal receivers against the engine's test fixture: texture size and clearing, the
 * material copy on the renderer, the registry of receivers, and reading a decal kind from JSON.
 * Most tests build a crate through MakeReceiver, request a texture from the receiver, then look at
 * the renderer's material list, the recorded command buffers and TextureDecalManager. The manager,
 * the active render target and the texture pool are shared static state, so the order of requests,
 * removals and counts within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace TextureDecalTests {

using Engine::Handle;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::RenderTexture;
using Engine::SceneObject;
using Verrin::TextureDecals::TextureDecalManager;
using Verrin::TextureDecals::TextureDecalReceiver;
using Verrin::TextureDecals::TextureDecalSO;
using Verrin::TextureDecals::TextureScale;
using Verrin::TextureDecals::UVChannel;

namespace {

// Gives each test a fresh decal kind with its material and a separate base material. The base
// material stands for what a renderer wears before any decal, so a list of size 1 means no decal
// is left on it.
class TextureDecalTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        // The engine fixture is set up first because the lines after it create engine objects.
        EngineFixture::SetUp();
        decalMaterial = new Material("Decals/Glow");
        decalMaterial->SetName("Glow Decal");
        kind = new TextureDecalSO("Glow");
        kind->SetMaterial(decalMaterial);
        baseMaterial = new Material("Standard");
    }

    // A receiver on its own object with one renderer wearing one base material.
    TextureDecalReceiver* MakeReceiver(MeshRenderer*& renderer, const char* name = "Crate") {
        SceneObject* object = SceneObject::Create(name);
        renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials({baseMaterial});
        // The receiver is added while its renderer list is still empty. SetRenderers then
        // registers the renderer, since an enabled receiver moves its registrations to the new
        // list.
        auto* receiver = object->AddComponent<TextureDecalReceiver>();
        receiver->SetRenderers({renderer});
        return receiver;
    }

    // Counts slots holding this material, so a test can tell a material appended twice from one
    // appended once.
    static int CountOf(const MeshRenderer& renderer, const Material* material) {
        const auto& materials = renderer.sharedMaterials();
        // The const_cast only serves to build a handle for comparing; nothing is written through
        // it.
        return static_cast<int>(std::count(materials.begin(), materials.end(), Handle<Material>(const_cast<Material*>(material))));
    }

    Material* decalMaterial = nullptr;
    Material* baseMaterial = nullptr;
    TextureDecalSO* kind = nullptr;
};

} // namespace

TEST_F(TextureDecalTest, TextureSizeFollowsTheReceiversScale) {
    struct Case {
        int size;
        TextureScale scale;
        int expected;
    };
    // The expected side is size times factor, rounded half to even, then raised to 1 if needed: 10
    // * 0.25 = 2.5 gives 2, 14 * 0.25 = 3.5 gives 4, and 1 * 0.25 = 0.25 rounds to 0 and becomes
    // 1.
    const std::vector<Case> cases{
        {1024, TextureScale::Quarter, 256}, {1024, TextureScale::Half, 512}, {1024, TextureScale::Full, 1024},
        {1024, TextureScale::Double, 2048}, {10, TextureScale::Quarter, 2}, // 2.5 rounds to even
        {14, TextureScale::Quarter, 4},                                     // 3.5 rounds to even
        {1, TextureScale::Quarter, 1},                                      // never below one texel
    };
    for (const Case& c : cases) {
        MeshRenderer* renderer = nullptr;
        // Each case needs its own receiver: a texture is made once per receiver and kind, so a
        // scale set afterwards would not resize an existing one.
        TextureDecalReceiver* receiver = MakeReceiver(renderer);
        receiver->SetTextureScale(c.scale);
        // The kind is shared by all cases, so its size is set again before each request.
        kind->SetDefaultTextureSize(c.size);
        RenderTexture* texture = receiver->GetOrCreateTexture(*kind);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.expected) << c.size << " at scale " << static_cast<int>(c.scale);
        EXPECT_EQ(texture->height(), c.expected);
        EXPECT_EQ(texture->descriptor().depthBufferBits, 0);
        EXPECT_FALSE(texture->descriptor().useMipMap);
        // ARGB32 follows from the kind's default format, which this test leaves alone.
        EXPECT_EQ(texture->format(), Engine::RenderTextureFormat::ARGB32);
        EXPECT_TRUE(texture->isTemporary());
        // The texture takes its name from the receiver's object, here MakeReceiver's default.
        EXPECT_EQ(texture->name(), "Crate");
        Engine::Object::DestroyImmediate(&receiver->sceneObject());
    }
    // The enumeration runs from 0 to 3, so 4 is the first value past its end.
    EXPECT_THROW(TextureDecalReceiver::ScaleFactor(static_cast<TextureScale>(4)), Engine::ArgumentOutOfRangeException);
}

TEST_F(TextureDecalTest, ANewTextureIsClearedAndShownThroughTheMaterialCopy) {
    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* receiver = MakeReceiver(renderer);
    // The channel is chosen before the request, so the new material copy can take it over; it is
    // read back below as the integer 1.
    receiver->SetUVChannel(UVChannel::UV1);
    RenderTexture* texture = receiver->EnsureRendererHasMaterial(*renderer, *kind);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr) << "drawing to the screen before, to the screen after";

    // The list gathers every executed command buffer, so the clear of the texture just made is its
    // last entry.
    const auto& runs = Engine::Graphics::commandBufferExecutions();
    ASSERT_FALSE(runs.empty());
    const auto& clear = runs.back().commands;
    // Exactly two commands are expected, in this order: the target has to be set before the clear,
    // or the clear would hit whatever was bound.
    ASSERT_EQ(clear.size(), 2u);
    EXPECT_EQ(clear[0].kind, Engine::RenderCommandKind::SetRenderTarget);
    EXPECT_EQ(clear[0].colorTargets.at(0).Get(), texture);
    EXPECT_EQ(clear[1].kind, Engine::RenderCommandKind::ClearRenderTarget);
    EXPECT_TRUE(clear[1].clearColor);
    // The decal texture has no depth buffer, so only colour is cleared.
    EXPECT_FALSE(clear[1].clearDepth);
    EXPECT_TRUE(clear[1].backgroundColor.ExactlyEquals(Engine::Color(0, 0, 0, 0)));

    const TextureDecalReceiver::DecalTexture decal = receiver->DecalTextureOf(*kind);
    Material* copy = decal.Material.Get();
    ASSERT_NE(copy, nullptr);
    // The receiver must not show its texture through the kind's own material, since other
    // receivers of the same kind use that one too.
    EXPECT_NE(copy, decalMaterial);
    EXPECT_EQ(copy->shaderName(), "Decals/Glow");
    EXPECT_EQ(copy->GetTexture("_MainTex"), texture);
    EXPECT_EQ(copy->GetInt("_UVChannel"), 1);
    // The copy is appended after the base material, so the base keeps index 0 and the object still
    // looks like itself under the decal.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0].Get(), baseMaterial);
    EXPECT_EQ(renderer->sharedMaterials()[1].Get(), copy);

    // Twice for the same renderer and kind: the material once, the same texture.
    EXPECT_EQ(receiver->EnsureRendererHasMaterial(*renderer, *kind), texture);
    EXPECT_EQ(CountOf(*renderer, copy), 1);
    // The manager also counts a single texture, so the second call registered nothing new.
    EXPECT_EQ(TextureDecalManager::DecalTextureCount(*kind), 1);
}

TEST_F(TextureDecalTest, MakingATextureLeavesTheTargetActiveBeforeItActive) {
    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* receiver = MakeReceiver(renderer);
    RenderTexture* drawing = RenderTexture::GetTemporary(64, 64);
    // A target other than the screen is made active, so restoring it can be told apart from simply
    // resetting to null.
    RenderTexture::SetActive(drawing);
    RenderTexture* texture = receiver->GetOrCreateTexture(*kind);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(RenderTexture::active(), drawing);
    const auto& clear = Engine::Graphics::commandBufferExecutions().back().commands;
    ASSERT_FALSE(clear.empty());
    EXPECT_EQ(clear[0].colorTargets.at(0).Get(), texture) << "the clear itself went to the new texture";

    // This kind has no material; GetOrCreateTexture is asked for the texture alone.
    TextureDecalSO second("Soot");
    // The receiver's own first texture is now the active target while a second one is made, as
    // when one decal is being painted and another kind is requested.
    RenderTexture::SetActive(texture);
    RenderTexture* other = receiver->GetOrCreateTexture(second);
    EXPECT_NE(other, texture);
    EXPECT_EQ(RenderTexture::active(), texture) << "an earlier decal texture stays active too";
    // The target is reset before the temporary goes back, so no later drawing lands in a released
    // texture.
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(drawing);
}

TEST_F(TextureDecalTest, RemovingDecalsTakesEverythingBackAndANewRequestStartsClean) {
    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* receiver = MakeReceiver(renderer);
    EXPECT_FALSE(receiver->RemoveDecals(*kind)) << "no texture of that kind yet";
    RenderTexture* first = receiver->EnsureRendererHasMaterial(*renderer, *kind);
    // A handle is kept instead of a raw pointer, because it can still be asked whether the
    // material exists after its destruction.
    const Handle<Material> firstCopy = receiver->DecalTextureOf(*kind).Material;
    // Taken while the texture is in use, so its return must raise the count by exactly one.
    const int pooled = RenderTexture::pooledTemporaryCount();

    EXPECT_TRUE(receiver->RemoveDecals(*kind));
    EXPECT_EQ(CountOf(*renderer, firstCopy.Get()), 0);
    // The size shows that the slot itself was taken out, not merely emptied.
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(TextureDecalManager::DecalTextureCount(*kind), 0);
    EXPECT_TRUE(TextureDecalManager::GetDecalTextures(*kind).empty());
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), pooled + 1) << "the texture went back to the pool";
    // A texture back in the pool may be handed to someone else, so it must not stay the active
    // target.
    EXPECT_NE(RenderTexture::active(), first);
    // One frame runs before the check, which therefore also holds when the destruction waits for
    // the end of the frame.
    Frames(1);
    EXPECT_TRUE(firstCopy.IsNull()) << "the material copy is destroyed";

    // The pool may hand the same texture out again with its old contents, so the test looks for
    // another executed clear and does not compare the two pointers.
    const int runsBefore = static_cast<int>(Engine::Graphics::commandBufferExecutions().size());
    RenderTexture* second = receiver->EnsureRendererHasMaterial(*renderer, *kind);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(static_cast<int>(Engine::Graphics::commandBufferExecutions().size()), runsBefore) << "cleared again";
    Material* secondCopy = receiver->DecalTextureOf(*kind).Material.Get();
    EXPECT_EQ(CountOf(*renderer, secondCopy), 1) << "shown on the renderer again";
    // The manager lists only the new texture, so the removed one left no entry behind.
    EXPECT_EQ(TextureDecalManager::GetDecalTextures(*kind), std::vector<RenderTexture*>{second});
}

TEST_F(TextureDecalTest, TheRegistryAnswersOnlyForEnabledReceivers) {
    // A kind no receiver has used gives an empty list and a count of 0, not an error.
    TextureDecalSO other("Never Painted");
    EXPECT_TRUE(TextureDecalManager::GetDecalTextures(other).empty());
    EXPECT_EQ(TextureDecalManager::DecalTextureCount(other), 0);
    EXPECT_TRUE(TextureDecalManager::IsEnabled()) << "the layer is on until switched off";

    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* receiver = MakeReceiver(renderer);
    // Reused by the lookups below, so that a failed one can be seen to overwrite the receiver
    // found earlier.
    TextureDecalReceiver* found = nullptr;
    ASSERT_TRUE(TextureDecalManager::TryGetDecalReceiver(*renderer, found));
    EXPECT_EQ(found, receiver);
    receiver->EnsureRendererHasMaterial(*renderer, *kind);

    receiver->SetEnabled(false);
    EXPECT_FALSE(TextureDecalManager::TryGetDecalReceiver(*renderer, found));
    // A failed lookup sets the output to null and does not leave the previous receiver in it.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u) << "a disabled receiver drops its decals";
    EXPECT_EQ(TextureDecalManager::DecalTextureCount(*kind), 0);

    receiver->SetEnabled(true);
    // Enabling registers the same renderer list again without a new SetRenderers call.
    EXPECT_TRUE(TextureDecalManager::TryGetDecalReceiver(*renderer, found));
    EXPECT_EQ(receiver->DecalTextureOf(*kind).Texture.Get(), nullptr) << "enabled again, it starts without decals";

    // This renderer exists but is in no receiver's list, and being in a list is what makes the
    // lookup succeed.
    MeshRenderer* unlisted = SceneObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(TextureDecalManager::TryGetDecalReceiver(*unlisted, found));
}

TEST_F(TextureDecalTest, ASecondReceiverOfARendererIsLoggedAndTheFirstKeepsIt) {
    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* first = MakeReceiver(renderer);
    // The capture starts before the second receiver exists, so nothing it logs is missed.
    Engine::LogCapture capture;
    auto* second = SceneObject::Create("Other")->AddComponent<TextureDecalReceiver>();
    // The conflict arises here, as the second receiver is already enabled. It is reported through
    // the log, so the call itself returns normally.
    second->SetRenderers({renderer});
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1u);
    TextureDecalReceiver* found = nullptr;
    ASSERT_TRUE(TextureDecalManager::TryGetDecalReceiver(*renderer, found));
    EXPECT_EQ(found, first);

    // Disabling unregisters the second receiver's list, which names the shared renderer too. The
    // entry must go only when it belongs to the receiver that asks.
    second->SetEnabled(false);
    ASSERT_TRUE(TextureDecalManager::TryGetDecalReceiver(*renderer, found)) << "the second leaves the first's entry alone";
    EXPECT_EQ(found, first);
}

TEST_F(TextureDecalTest, ADestroyedRendererIsSkippedWhenDecalsAreRemoved) {
    MeshRenderer* renderer = nullptr;
    TextureDecalReceiver* receiver = MakeReceiver(renderer);
    SceneObject* extra = SceneObject::Create("Lid");
    auto* lid = extra->AddComponent<MeshRenderer>();
    // Replaces the list of one with both renderers, so the receiver covers an object other than
    // its own.
    receiver->SetRenderers({renderer, lid});
    receiver->EnsureRendererHasMaterial(*renderer, *kind);
    receiver->EnsureRendererHasMaterial(*lid, *kind);
    // Destroyed at once, so the receiver still remembers the lid as carrying the decal when
    // RemoveDecals walks its renderers.
    Engine::Object::DestroyImmediate(extra);
    Engine::LogCapture capture;
    EXPECT_TRUE(receiver->RemoveDecals(*kind));
    EXPECT_EQ(capture.Count(Engine::LogType::Error) + capture.Count(Engine::LogType::Exception), 0u);
    // The surviving renderer still loses its decal; the dead one does not cut the removal short.
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u);
}

TEST_F(TextureDecalTest, ADecalKindReadsItsFieldsAndRefusesBadOnes) {
    // The key has to be registered first, since from_json finds the material by this string.
    Verrin::Common::AssetRegistry::Register("Glow Decal", *decalMaterial);
    TextureDecalSO read("Read");
    // The unqualified call finds from_json through the namespace of its TextureDecalSO argument.
    from_json(nlohmann::json::parse(R"({"_material": "Glow Decal", "_defaultTextureSize": 256, "_format": "R16G16B16A16_SFloat"})"), read);
    EXPECT_EQ(read.Material(), decalMaterial);
    EXPECT_EQ(read.DefaultTextureSize(), 256);
    EXPECT_EQ(read.TextureDescriptor().colorFormat, Engine::RenderTextureFormat::ARGBHalf);
    TextureDecalSO defaults("Defaults");
    // An empty object is valid input and leaves the member defaults in place.
    from_json(nlohmann::json::object(), defaults);
    EXPECT_EQ(defaults.DefaultTextureSize(), 1024);
    EXPECT_FALSE(defaults.TextureDescriptor().sRGB) << "8-bit unsigned normalised, linear";

    // In turn: an unknown material key, a size below 1, a fraction, a size above 8192, an unknown
    // format name, and a number where a key string belongs.
    for (const char* bad : {R"({"_material": "Missing"})", R"({"_defaultTextureSize": 0})", R"({"_defaultTextureSize": 1.5})",
                            R"({"_defaultTextureSize": 9000})", R"({"_format": "BC7"})", R"({"_material": 3})"}) {
        // A new kind for each input, so values set before one throw cannot affect the next.
        TextureDecalSO asset("Bad");
        EXPECT_THROW(from_json(nlohmann::json::parse(bad), asset), Engine::ArgumentException) << bad;
    }
}

} // namespace TextureDecalTests
