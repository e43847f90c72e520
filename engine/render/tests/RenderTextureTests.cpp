#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

TEST(RenderTextureTest, KeepsItsSizeAndIsAnEngineObject) {
    auto* texture = new RenderTexture(256, 128, 4);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(texture->volumeDepth(), 4);
    EXPECT_EQ(RenderTexture(8, 8).volumeDepth(), 1);

    const Handle<RenderTexture> handle(texture);
    Object::DestroyImmediate(texture);
    EXPECT_FALSE(handle);
}

TEST(RenderTextureTest, RejectsSizesBelowOne) {
    struct Case {
        int width, height, depth;
        const char* param;
    };
    const Case cases[] = {{0, 8, 1, "width"}, {8, -1, 1, "height"}, {8, 8, 0, "volumeDepth"}};
    for (const Case& c : cases) {
        try {
            RenderTexture texture(c.width, c.height, c.depth);
            ADD_FAILURE() << c.param << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

RenderTextureDescriptor Square(int size) {
    RenderTextureDescriptor d;
    d.width = d.height = size;
    return d;
}

TEST(RenderTextureTest, ADescriptorIsCheckedAndKept) {
    RenderTextureDescriptor albedo = Square(512);
    albedo.useMipMap = true;
    albedo.autoGenerateMips = false;
    albedo.mipCount = 9; // floor(log2(512))
    auto* texture = new RenderTexture(albedo);
    EXPECT_EQ(texture->mipmapCount(), 9);
    EXPECT_TRUE(texture->sRGB());
    texture->GenerateMips();
    EXPECT_EQ(texture->mipGenerations(), 1);
    Object::DestroyImmediate(texture);

    RenderTextureDescriptor full = Square(512);
    full.useMipMap = true;
    EXPECT_EQ(RenderTexture(full).mipmapCount(), 10);
    EXPECT_THROW(RenderTexture(full).GenerateMips(), InvalidOperationException); // generates its own
    EXPECT_THROW(RenderTexture(Square(64)).GenerateMips(), InvalidOperationException); // no mips
    EXPECT_EQ(RenderTexture(Square(64)).mipmapCount(), 1);

    struct Case {
        const char* what;
        void (*change)(RenderTextureDescriptor&);
    };
    const Case bad[] = {
        {"depth bits 8", [](RenderTextureDescriptor& d) { d.depthBufferBits = 8; }},
        {"3 samples", [](RenderTextureDescriptor& d) { d.msaaSamples = 3; }},
        {"mip count past the chain", [](RenderTextureDescriptor& d) { d.useMipMap = true; d.mipCount = 11; }},
        {"mip count 0", [](RenderTextureDescriptor& d) { d.useMipMap = true; d.mipCount = 0; }},
        {"2D with slices", [](RenderTextureDescriptor& d) { d.volumeDepth = 2; }},
        {"random writes with samples", [](RenderTextureDescriptor& d) { d.enableRandomWrite = true; d.msaaSamples = 4; }},
    };
    for (const Case& c : bad) {
        RenderTextureDescriptor d = Square(512);
        c.change(d);
        EXPECT_THROW(RenderTexture{d}, ArgumentException) << c.what;
    }
}

TEST(RenderTextureTest, TemporariesAreReusedByDescriptorAndTheActiveTargetIsKeptByHandle) {
    RenderTexture* a = RenderTexture::GetTemporary(128, 128, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_TRUE(a->isTemporary());
    const Handle<RenderTexture> kept(a);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(a), ArgumentException); // already back
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 1);
    RenderTexture* other = RenderTexture::GetTemporary(128, 128, 24, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(other, kept.Get()) << "a different descriptor makes a new one";
    EXPECT_EQ(RenderTexture::GetTemporary(128, 128, 0, RenderTextureFormat::ARGBHalf), kept.Get());
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 0);
    RenderTexture owned(8, 8);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(&owned), ArgumentException);
    EXPECT_THROW(RenderTexture::GetTemporary(0, 8), ArgumentOutOfRangeException);

    RenderTexture::SetActive(other);
    EXPECT_EQ(RenderTexture::active(), other);
    Object::DestroyImmediate(other);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    Object::DestroyImmediate(kept.Get());
}

} // namespace
} // namespace Engine
