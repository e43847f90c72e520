/*
 * Follows a render texture from construction through mips, pooling and texel access to release.
 * The tests have no fixture, so each one destroys the textures it makes with new or takes from the
 * pool. Bad sizes, descriptors and writes must throw, and a refused write must leave the old
 * contents. The pool and the active target are static, so the pool counts expected here assume
 * that it starts empty.
 */
#include <gtest/gtest.h>

#include <cmath>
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

    // The handle is taken before the destruction, because afterwards it is what can be asked
    // whether the texture still exists.
    const Handle<RenderTexture> handle(texture);
    Object::DestroyImmediate(texture);
    EXPECT_FALSE(handle);
}

TEST(RenderTextureTest, RejectsSizesBelowOne) {
    struct Case {
        int width, height, depth;
        const char* param;
    };
    // Each row has exactly one bad size, so the name in the exception shows which check fired.
    const Case cases[] = {{0, 8, 1, "width"}, {8, -1, 1, "height"}, {8, 8, 0, "volumeDepth"}};
    for (const Case& c : cases) {
        // A try block is used instead of EXPECT_THROW because the parameter name inside the
        // exception is compared too.
        try {
            RenderTexture texture(c.width, c.height, c.depth);
            ADD_FAILURE() << c.param << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

// Fills in only the size. The other fields keep their defaults, which the tests below show to be a
// valid texture with a single mip level.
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
    // Allowed because the texture has mips and automatic generation is off; the call is counted.
    texture->GenerateMips();
    EXPECT_EQ(texture->mipGenerations(), 1);
    Object::DestroyImmediate(texture);

    // With mipCount left alone the chain is complete: 512, 256 and so on down to 1 makes 10
    // levels. The 9 asked for above stops at 2.
    RenderTextureDescriptor full = Square(512);
    full.useMipMap = true;
    EXPECT_EQ(RenderTexture(full).mipmapCount(), 10);
    EXPECT_THROW(RenderTexture(full).GenerateMips(), InvalidOperationException); // generates its own
    EXPECT_THROW(RenderTexture(Square(64)).GenerateMips(), InvalidOperationException); // no mips
    EXPECT_EQ(RenderTexture(Square(64)).mipmapCount(), 1);

    // change breaks one rule in a descriptor that is otherwise valid. The lambdas capture nothing,
    // so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(RenderTextureDescriptor&);
    };
    // Rows that set two fields test a combination: 11 mips is one past the 10 that 512 allows,
    // random writes are refused together with 4 samples, and 7 slices do not divide into cubes of
    // 6 faces.
    const Case bad[] = {
        {"depth bits 8", [](RenderTextureDescriptor& d) { d.depthBufferBits = 8; }},
        {"3 samples", [](RenderTextureDescriptor& d) { d.msaaSamples = 3; }},
        {"mip count past the chain", [](RenderTextureDescriptor& d) { d.useMipMap = true; d.mipCount = 11; }},
        {"mip count 0", [](RenderTextureDescriptor& d) { d.useMipMap = true; d.mipCount = 0; }},
        {"2D with slices", [](RenderTextureDescriptor& d) { d.volumeDepth = 2; }},
        {"random writes with samples", [](RenderTextureDescriptor& d) { d.enableRandomWrite = true; d.msaaSamples = 4; }},
        {"no dimension", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::None; }},
        {"any dimension", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::Any; }},
        {"unknown dimension", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::Unknown; }},
        {"cube with slices", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::Cube; d.volumeDepth = 6; }},
        {"cube not square", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::Cube; d.height = 256; }},
        {"cube array of 7 faces", [](RenderTextureDescriptor& d) { d.dimension = TextureDimension::CubeArray; d.volumeDepth = 7; }},
    };
    for (const Case& c : bad) {
        // A fresh descriptor for each row keeps one row's change from leaking into the next.
        RenderTextureDescriptor d = Square(512);
        c.change(d);
        // The braces matter: RenderTexture(d) as a statement would declare a new variable named d
        // instead of building a texture from the descriptor.
        EXPECT_THROW(RenderTexture{d}, ArgumentException) << c.what;
    }
}

TEST(RenderTextureTest, TemporariesAreReusedByDescriptorAndTheActiveTargetIsKeptByHandle) {
    RenderTexture* a = RenderTexture::GetTemporary(128, 128, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_TRUE(a->isTemporary());
    const Handle<RenderTexture> kept(a);
    // Releasing returns the texture to the pool without destroying it, which is why the handle
    // stays valid and a second release is refused.
    RenderTexture::ReleaseTemporary(a);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(a), ArgumentException); // already back
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 1);
    // Only the depth bits differ, 24 against 0. The released texture is still waiting in the pool,
    // yet it must not be handed out for this request.
    RenderTexture* other = RenderTexture::GetTemporary(128, 128, 24, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(other, kept.Get()) << "a different descriptor makes a new one";
    // The full match gets the very same object back, which empties the pool.
    EXPECT_EQ(RenderTexture::GetTemporary(128, 128, 0, RenderTextureFormat::ARGBHalf), kept.Get());
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 0);
    RenderTexture owned(8, 8);
    // Only textures that came from GetTemporary may go back; one the caller owns is refused.
    EXPECT_THROW(RenderTexture::ReleaseTemporary(&owned), ArgumentException);
    EXPECT_THROW(RenderTexture::GetTemporary(0, 8), ArgumentOutOfRangeException);

    RenderTexture::SetActive(other);
    EXPECT_EQ(RenderTexture::active(), other);
    // The active target is not kept alive by being active: once destroyed it reads as null.
    Object::DestroyImmediate(other);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    // This texture was taken out of the pool again above, so the test has to destroy it itself.
    Object::DestroyImmediate(kept.Get());
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST(RenderTextureTest, TheDeviceContentsReadClearUntilWrittenRefuseABadWriteAndGoWithARelease) {
    RenderTextureDescriptor d;
    d.width = 2;
    d.height = 1;
    d.volumeDepth = 2;
    // Two slices need the array dimension, since a plain 2D descriptor with slices is refused.
    d.dimension = TextureDimension::Tex2DArray;
    RenderTexture texture(d);
    EXPECT_EQ(texture.GetPixel(1, 0, 1), Color(0, 0, 0, 0));
    // The 2 x 1 x 2 texels run along x, then y, then slice: (1, 0, 0) is entry 1 and (1, 0, 1) is
    // entry 3, the one with values above 1.
    const Color texels[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(2, 3, 4, 5)};
    texture.SetPixels(texels);
    EXPECT_EQ(texture.GetPixel(1, 0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(texture.GetPixel(1, 0, 1), Color(2, 3, 4, 5)) << "unclamped, slice after slice";

    const Color tooFew[] = {Color(9, 9, 9, 9)};
    const float nan = std::nanf("");
    // One NaN channel spoils the whole write. Both bad arrays start with a texel unlike the stored
    // red one, so a partial write would show at (0, 0, 0).
    const Color notFinite[] = {Color(nan, 0, 0, 0), Color(), Color(), Color()};
    EXPECT_THROW(texture.SetPixels(tooFew), ArgumentException);
    EXPECT_THROW(texture.SetPixels(notFinite), ArgumentException);
    EXPECT_EQ(texture.GetPixel(0, 0, 0), Color(1, 0, 0, 1)) << "a refused write changes nothing";
    EXPECT_THROW(texture.GetPixel(2, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(texture.GetPixel(0, 0, 2), ArgumentOutOfRangeException);

    EXPECT_TRUE(texture.IsCreated());
    // Release drops the device contents but not the object: reading it gives clear texels instead
    // of throwing, and Create makes it usable again.
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(texture.GetPixel(1, 0, 1), Color(0, 0, 0, 0)) << "its contents went with it";
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsCreated());

    RenderTexture other(2, 1);
    // Asked after Create, because the texture was released above. Two live textures must have
    // different, non-zero pointers.
    EXPECT_NE(texture.GetNativeTexturePtr(), 0u);
    EXPECT_NE(texture.GetNativeTexturePtr(), other.GetNativeTexturePtr());
}

} // namespace
} // namespace Engine
