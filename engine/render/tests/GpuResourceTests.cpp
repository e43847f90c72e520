/*
 * Checks that buffers, textures, property blocks and meshes give back what was put into them, and
 * that refused calls leave earlier contents alone. No frame is stepped: each effect is read
 * straight after the call that caused it. The types are also tested together: blocks carry buffers
 * and textures, a renderer stores and returns blocks, and mesh vertex streams come out as compute
 * buffers read through the same typed access. Objects the test does not destroy itself are mostly
 * handed to the fixture's Keep.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/render/tests/RenderTestSupport.h"

namespace Engine {
namespace {

class GpuResourceTest : public RenderTest::RenderFixture {};

TEST_F(GpuResourceTest, BufferKeepsTypedUploadsAndReadsThemBack) {
    auto* floats = Keep(new ComputeBuffer(30, sizeof(float)));
    EXPECT_EQ(floats->sizeInBytes(), 120u);
    EXPECT_EQ(floats->GetData<float>(), std::vector<float>(30, 0.0f)); // starts zeroed

    std::vector<float> weights(30, 0.0f);
    for (int i = 6; i < 9; ++i) weights[i] = 1.0f;
    weights[20] = 5.0f; // not part of the slice: must not reach the buffer
    // The arguments are source start, buffer start and count, in elements. Starting at 6 with 3
    // floats, the recorded upload is in bytes: offset 6 * 4 = 24, size 3 * 4 = 12.
    floats->SetData(weights, 6, 6, 3);
    EXPECT_EQ(floats->lastUpload().offset, 24u);
    EXPECT_EQ(floats->lastUpload().size, 12u);
    const std::vector<float> back = floats->GetData<float>();
    // Checks the whole buffer, so a write that strayed outside elements 6 to 8 would show.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(back[i], (i >= 6 && i < 9) ? 1.0f : 0.0f) << i;

    // A stride of 12 bytes matches the three floats of one Vector3.
    auto* directions = Keep(new ComputeBuffer(2, 12));
    directions->SetData(std::vector<Vector3>{Vector3(1, 0, 0), Vector3(0, 0, -1)});
    const std::vector<Vector3> dirs = directions->GetData<Vector3>();
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[1].z, -1.0f);
    // Counts SetData calls, not elements; reading back does not add to it.
    EXPECT_EQ(directions->uploadCount(), 1);
}

TEST_F(GpuResourceTest, BufferRefusesBadShapesAndUploadsOutsideEitherEnd) {
    EXPECT_THROW(ComputeBuffer(0, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(ComputeBuffer(4, 0), ArgumentOutOfRangeException);
    // A stride has to be a multiple of 4, which 6 is not; the next line fails for being too large.
    EXPECT_THROW(ComputeBuffer(4, 6), ArgumentOutOfRangeException);
    EXPECT_THROW(ComputeBuffer(4, 4096), ArgumentOutOfRangeException);
    // Indirect arguments need room for five 32-bit values, 20 bytes in all. 16 is refused, while 1
    // x 20 and 5 x 4 both pass, so the total counts and not the element shape.
    EXPECT_THROW(ComputeBuffer(1, 16, ComputeBufferType::IndirectArguments), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(Keep(new ComputeBuffer(1, 20, ComputeBufferType::IndirectArguments)));
    EXPECT_NO_THROW(Keep(new ComputeBuffer(5, 4, ComputeBufferType::IndirectArguments)));

    auto* buffer = Keep(new ComputeBuffer(4, 4));
    buffer->SetData(std::vector<float>{1, 2, 3, 4});
    // One element longer than the buffer, so that a range can fit the source and still overrun the
    // destination.
    const std::vector<float> data{9, 9, 9, 9, 9};
    struct Case {
        int managedStart, bufferStart, count;
    };
    // The first case fits the source but not the buffer (5 > 4), the second overruns the source (3
    // + 3 > 5), the third the buffer (2 + 3 > 4). The rest put a negative value in each argument
    // in turn.
    for (Case c : {Case{0, 0, 5}, Case{3, 0, 3}, Case{0, 2, 3}, Case{-1, 0, 1}, Case{0, -1, 1}, Case{0, 0, -1}}) {
        EXPECT_THROW(buffer->SetData(data, c.managedStart, c.bufferStart, c.count), ArgumentOutOfRangeException)
            << c.managedStart << " " << c.bufferStart << " " << c.count;
    }
    EXPECT_EQ(buffer->GetData<float>(), (std::vector<float>{1, 2, 3, 4})); // nothing written
    // Still 1 from the valid upload: refused ones are not counted.
    EXPECT_EQ(buffer->uploadCount(), 1);
    // Reading has the same limit: a span longer than the buffer is refused, not partly filled.
    std::array<float, 5> tooMany{};
    EXPECT_THROW(buffer->GetData(std::span<float>(tooMany)), ArgumentOutOfRangeException);
}

TEST_F(GpuResourceTest, AReleasedBufferReadsNullWhereItWasBound) {
    // Not given to Keep, because Release ends the object's life further down. From then on only
    // the handle and the block are asked about it, not this pointer.
    auto* buffer = new ComputeBuffer(8, 4);
    Handle<ComputeBuffer> handle(buffer);
    MaterialPropertyBlock block;
    block.SetBuffer("_BlendWeights", buffer);
    EXPECT_EQ(block.GetBuffer("_BlendWeights"), buffer);
    EXPECT_TRUE(block.HasProperty("_BlendWeights"));

    buffer->Release();
    EXPECT_TRUE(handle.IsNull());
    // The block does not keep the buffer alive. Once it is released, the name gives null, just as
    // a name that was never set does.
    EXPECT_EQ(block.GetBuffer("_BlendWeights"), nullptr);
    EXPECT_EQ(block.GetBuffer("_Missing"), nullptr);
    // A buffer property is not a texture, and the other way round.
    EXPECT_EQ(block.GetTexture("_BlendWeights"), nullptr);
}

TEST_F(GpuResourceTest, BlocksCarryBuffersAndVectorArraysThroughARenderer) {
    auto* buffer = Keep(new ComputeBuffer(30, 4));
    auto* hand = SceneObject::Create("Hand")->AddComponent<SkinnedMeshRenderer>();
    MaterialPropertyBlock block;
    hand->GetPropertyBlock(block);
    block.SetBuffer("_BlendWeights", buffer);
    block.SetVectorArray("_Ripples", std::vector<Vector4>(3, Vector4(0, 0, 0, 1000)));
    hand->SetPropertyBlock(block);

    // A separate block, so the values it holds can only have come through the renderer.
    MaterialPropertyBlock read;
    hand->GetPropertyBlock(read);
    EXPECT_EQ(read.GetBuffer("_BlendWeights"), buffer);
    ASSERT_EQ(read.GetVectorArray("_Ripples").size(), 3u);
    EXPECT_EQ(read.GetVectorArray("_Ripples")[2].w, 1000.0f);
    // Asking for a property as the wrong kind gives an empty result and does not throw.
    EXPECT_TRUE(read.GetVectorArray("_BlendWeights").empty()); // another kind
    // An empty array is refused rather than taken as a way to clear the property, so the three
    // vectors stay.
    EXPECT_THROW(read.SetVectorArray("_Ripples", {}), ArgumentException);
    EXPECT_EQ(read.GetVectorArray("_Ripples").size(), 3u);
}

TEST_F(GpuResourceTest, AlphaTextureKeepsOneQuantisedChannelAndSamplesClampedBilinear) {
    auto* texture = Keep(new Texture2D(2048, 1, TextureFormat::Alpha8, false));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    EXPECT_EQ(texture->mipmapCount(), 1);
    // One byte per texel, and no further levels since mipmaps were not asked for.
    EXPECT_EQ(texture->GetRawTextureData().size(), 2048u);
    for (int i = 0; i < 2048; ++i) texture->SetPixel(i, 0, Color(0, 0, 0, static_cast<float>(i) / 2048.0f));
    texture->Apply();
    EXPECT_EQ(texture->applyCount(), 1);

    // Alpha is stored in 8 bits, so 0.5 * 255 = 127.5 cannot be held exactly and the check allows
    // one step of 1/255.
    EXPECT_NEAR(texture->GetPixel(1024, 0).a, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(texture->GetPixel(1024, 0).r, 1.0f); // colour channels read white
    // 2047 / 2048 * 255 is about 254.88, which rounds to 255; cutting off the fraction would give
    // 254.
    EXPECT_EQ(texture->GetRawTextureData()[2047], 255); // 0.9995 rounds up
    // Clamped: past either end reads the edge texel, not the other end.
    EXPECT_EQ(texture->GetPixelBilinear(-0.5f, 0.5f).a, texture->GetPixel(0, 0).a);
    EXPECT_EQ(texture->GetPixelBilinear(1.5f, 0.5f).a, texture->GetPixel(2047, 0).a);
    // Halfway between two texel centres blends them.
    const float between = texture->GetPixelBilinear(1.0f / 2048.0f, 0.5f).a;
    // Texel centres lie at (i + 0.5) / 2048, so a u of 1 / 2048 is midway between the first two
    // and weighs them equally.
    EXPECT_NEAR(between, (texture->GetPixel(0, 0).a + texture->GetPixel(1, 0).a) * 0.5f, 1e-6f);

    texture->SetPixel(3, 0, Color(0, 0, 0, 7.0f)); // clamped into 0..1
    EXPECT_EQ(texture->GetPixel(3, 0).a, 1.0f);
}

TEST_F(GpuResourceTest, RepeatWrapsAndMipChainsHalveToOne) {
    auto* texture = Keep(new Texture2D(4, 1, TextureFormat::RGBA32, true));
    // The width goes 4, 2, 1 while the height stays at 1, giving three levels.
    EXPECT_EQ(texture->mipmapCount(), 3);
    texture->SetPixels(std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 0)});
    texture->SetFilterMode(FilterMode::Point);
    // 1.125 * 4 = 4.5, which wraps to 0.5, the centre of the red texel. No wrap mode is set here,
    // so this relies on repeat being the default.
    EXPECT_EQ(texture->GetPixelBilinear(1.125f, 0.5f).r, 1.0f); // texel 0 again
    EXPECT_EQ(texture->GetPixel(3, 0).a, 0.0f);
    const std::vector<Color> pixels = texture->GetPixels();
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[1], Color(0, 1, 0, 1));
    EXPECT_EQ(pixels[3], texture->GetPixel(3, 0));
}

TEST_F(GpuResourceTest, TextureRefusesBadSizesTexelsAndColours) {
    EXPECT_THROW(Texture2D(0, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Texture2D(1, 20000), ArgumentOutOfRangeException);
    auto* texture = Keep(new Texture2D(2, 2, TextureFormat::RGBA32, false));
    // Coordinates run from 0 to size - 1, so 2 is already outside a texture 2 wide.
    EXPECT_THROW(texture->SetPixel(2, 0, Color(1, 1, 1, 1)), ArgumentOutOfRangeException);
    EXPECT_THROW((void)texture->GetPixel(0, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(texture->SetPixel(0, 0, Color(NAN, 0, 0, 1)), ArgumentException);
    // The list must match the size: a 2 x 2 texture takes four colours, not three.
    EXPECT_THROW(texture->SetPixels(std::vector<Color>(3)), ArgumentException);
    EXPECT_THROW((void)texture->GetPixelBilinear(INFINITY, 0), ArgumentException);
    // A new texture starts with alpha 0, and the refused NaN write to this same texel has not
    // changed it.
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f); // untouched
}

TEST_F(GpuResourceTest, FloatTexturesKeepUnclampedValuesAndTheirRawBytes) {
    auto* heights = Keep(new Texture2D(3, 2, TextureFormat::RFloat, false));
    heights->SetPixel(2, 1, Color(-3.5f, 9.0f, 9.0f, 0.0f));
    EXPECT_EQ(heights->GetPixel(2, 1), Color(-3.5f, 0.0f, 0.0f, 1.0f)) << "red only; green and blue 0, alpha 1";
    ASSERT_EQ(heights->GetRawTextureData().size(), 3u * 2u * 4u);
    float stored = 0.0f;
    // Rows follow one another without padding, so texel (2, 1) is number 1 * 3 + 2 = 5 and begins
    // at byte 20. Copying the bytes out avoids reading a float through a byte pointer.
    std::memcpy(&stored, heights->GetRawTextureData().data() + (1 * 3 + 2) * 4, 4);
    EXPECT_EQ(stored, -3.5f);

    auto* colours = Keep(new Texture2D(2, 1, TextureFormat::RGBAFloat, false));
    // Two texels of four floats, 32 bytes. Values such as 100 and -1 lie outside 0..1 to show that
    // loading does not clamp.
    const std::array<float, 8> raw{0.5f, 2.0f, -1.0f, 1.0f, 100.0f, 0.0f, 0.25f, 0.75f};
    std::vector<uint8_t> bytes(sizeof raw);
    std::memcpy(bytes.data(), raw.data(), sizeof raw);
    colours->LoadRawTextureData(bytes);
    EXPECT_EQ(colours->GetPixel(0, 0), Color(0.5f, 2.0f, -1.0f, 1.0f));
    EXPECT_EQ(colours->GetPixel(1, 0), Color(100.0f, 0.0f, 0.25f, 0.75f));
    const Color mid = colours->GetPixelBilinear(0.5f, 0.5f);
    // u = 0.5 lies halfway between the two texels: (0.5 + 100) / 2 = 50.25.
    EXPECT_FLOAT_EQ(mid.r, 50.25f);

    // Now 31 bytes, one short of two texels. The length is checked before anything is copied, as
    // the unchanged second texel shows.
    bytes.pop_back();
    EXPECT_THROW(colours->LoadRawTextureData(bytes), ArgumentException);
    EXPECT_EQ(colours->GetPixel(1, 0).r, 100.0f) << "a refused load changes nothing";
}

TEST_F(GpuResourceTest, ReinitializeResizesAndClearsAndMipBiasMustBeFinite) {
    auto* texture = Keep(new Texture2D(4, 4, TextureFormat::RGBA32, true));
    texture->SetPixel(1, 1, Color(1, 1, 1, 1));
    // Without a format or mipmap argument the mip chain is kept: 8 x 2 gives widths 8, 4, 2 and 1,
    // four levels.
    texture->Reinitialize(8, 2);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->mipmapCount(), 4);
    // (1, 1) is inside both the old and the new size, so the white texel would still be there if
    // resizing kept the contents.
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 0, 0, 0));
    texture->Reinitialize(2, 2, TextureFormat::RFloat, false);
    EXPECT_EQ(texture->format(), TextureFormat::RFloat);
    // 2 * 2 texels of 4 bytes, with no smaller levels.
    EXPECT_EQ(texture->GetRawTextureData().size(), 16u);
    EXPECT_THROW(texture->Reinitialize(0, 2), ArgumentOutOfRangeException);
    EXPECT_EQ(texture->width(), 2) << "a refused size changes nothing";

    texture->SetMipMapBias(-0.5f);
    EXPECT_THROW(texture->SetMipMapBias(NAN), ArgumentException);
    EXPECT_EQ(texture->mipMapBias(), -0.5f);
}

TEST_F(GpuResourceTest, TextureBoundToABlockReadsBackByObjectAndName) {
    // Destroyed by the test itself, so it is not handed to Keep.
    auto* texture = new Texture2D(2, 1, TextureFormat::Alpha8, false);
    texture->SetName("Ripple");
    MaterialPropertyBlock block;
    block.SetTexture("_RippleTex", texture);
    EXPECT_EQ(block.GetTexture("_RippleTex"), texture);
    EXPECT_EQ(block.GetTextureName("_RippleTex"), "Ripple");
    Object::DestroyImmediate(texture);
    // As with buffers, a block only refers to its texture and gives null once that is destroyed.
    EXPECT_EQ(block.GetTexture("_RippleTex"), nullptr);
}

TEST_F(GpuResourceTest, MeshCountsIndicesPerSubMeshAndKeepsBindPoses) {
    auto* mesh = Keep(new Mesh("Hand"));
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)});
    // Set before the triangles, since index 1 needs a second submesh to exist.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 1, 3, 2}, 0);
    mesh->SetTriangles({0, 1, 2}, 1);
    // Counts indices, not triangles: two triangles make 6.
    EXPECT_EQ(mesh->GetIndexCount(0), 6u);
    EXPECT_EQ(mesh->GetIndexCount(1), 3u);
    EXPECT_THROW((void)mesh->GetIndexCount(2), ArgumentOutOfRangeException);

    // The number of bind poses goes with bones, not vertices: 26 are accepted on a mesh of four
    // vertices.
    mesh->SetBindposes(std::vector<Matrix4x4>(26, Matrix4x4::identity()));
    EXPECT_EQ(mesh->bindposeCount(), 26);
    // Copying the mesh carries the bind poses along, while Clear on the original drops them.
    auto* copy = Keep(new Mesh(*mesh));
    EXPECT_EQ(copy->bindposeCount(), 26);
    mesh->Clear();
    EXPECT_EQ(mesh->bindposeCount(), 0);
}

// Says what a mesh carries and the layout expected from it, in bytes. -1 stands for a stream or
// attribute that is absent.
struct LayoutCase {
    const char* name;
    bool normals, colours, uv;
    int streams, stride0, stride1, colourOffset, uvOffset;
};

TEST_F(GpuResourceTest, VertexLayoutFollowsWhatTheMeshCarries) {
    // Stream 0 holds the position and, if present, the normal: 12 + 12 = 24 bytes. Stream 1 exists
    // only when there are colours or uvs and puts the 4-byte colour first. So uv starts at 0 alone
    // but at 4 behind a colour, for a stride of 4 + 8 = 12.
    const LayoutCase cases[] = {
        {"positions", false, false, false, 1, 12, -1, -1, -1},
        {"with normals", true, false, false, 1, 24, -1, -1, -1},
        {"with colours", true, true, false, 2, 24, 4, 0, -1},
        {"with uv", false, false, true, 2, 12, 8, -1, 0},
        {"colours and uv", true, true, true, 2, 24, 12, 0, 4},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mesh = Keep(new Mesh("Body"));
        mesh->SetVertices({Vector3(1, 2, 3), Vector3(4, 5, 6)});
        if (c.normals) mesh->SetNormals({Vector3(0, 1, 0), Vector3(0, 0, 1)});
        if (c.colours) mesh->SetColors({Color(1, 0, 0, 1), Color(0, 0.5f, 1, 0)});
        if (c.uv) mesh->SetUV({Vector2(0.25f, 0.5f), Vector2(1, 1)});
        EXPECT_EQ(mesh->vertexBufferCount(), c.streams);
        EXPECT_EQ(mesh->GetVertexBufferStride(0), c.stride0);
        if (c.streams > 1) {
            EXPECT_EQ(mesh->GetVertexBufferStride(1), c.stride1);
        } else {
            // A stream the mesh lacks is an error, unlike a missing attribute, whose offset and
            // stream read as -1.
            EXPECT_THROW((void)mesh->GetVertexBufferStride(1), ArgumentOutOfRangeException);
        }
        EXPECT_EQ(mesh->GetVertexAttributeOffset(VertexAttribute::Color), c.colourOffset);
        EXPECT_EQ(mesh->GetVertexAttributeStream(VertexAttribute::Color), c.colours ? 1 : -1);
        EXPECT_EQ(mesh->GetVertexAttributeOffset(VertexAttribute::TexCoord0), c.uvOffset);
        EXPECT_EQ(mesh->HasVertexAttribute(VertexAttribute::Normal), c.normals);
    }
}

TEST_F(GpuResourceTest, VertexBuffersCopyTheStreamsAndSkinnedRenderersHandTheirsOut) {
    auto* mesh = Keep(new Mesh("Body"));
    mesh->SetVertices({Vector3(1, 2, 3), Vector3(4, 5, 6)});
    mesh->SetNormals({Vector3(0, 1, 0), Vector3(0, 0, 1)});
    mesh->SetColors({Color(1, 0, 0, 1), Color(0, 0.5f, 1, 0)});
    // The flag is added to the current target, so flags already set are kept.
    mesh->SetVertexBufferTarget(mesh->vertexBufferTarget() | GraphicsBufferTarget::Raw);
    EXPECT_EQ(mesh->vertexBufferTarget() & GraphicsBufferTarget::Raw, GraphicsBufferTarget::Raw);

    ComputeBuffer* positions = Keep(mesh->GetVertexBuffer(0));
    EXPECT_EQ(positions->count(), 2);
    EXPECT_EQ(positions->stride(), 24);
    const std::vector<float> p = positions->GetData<float>();
    // A stride of 24 bytes is six floats per vertex, so the second vertex has its position in
    // floats 6 to 8 and its normal in 9 to 11.
    EXPECT_EQ(std::vector<float>(p.begin() + 6, p.begin() + 9), (std::vector<float>{4, 5, 6}));
    EXPECT_EQ(std::vector<float>(p.begin() + 9, p.end()), (std::vector<float>{0, 0, 1}));
    ComputeBuffer* colours = Keep(mesh->GetVertexBuffer(1));
    const std::vector<uint8_t> c = colours->GetData<uint8_t>();
    // Colours are packed as four bytes each in red, green, blue, alpha order; 0.5 * 255 = 127.5
    // rounds up to 128.
    EXPECT_EQ(c, (std::vector<uint8_t>{255, 0, 0, 255, 0, 128, 255, 0}));
    EXPECT_THROW((void)mesh->GetVertexBuffer(2), ArgumentOutOfRangeException);
    // One colour for two vertices is refused: per-vertex lists must match the vertex count.
    EXPECT_THROW(mesh->SetColors({Color(1, 1, 1, 1)}), ArgumentException);

    auto* skinned = SceneObject::Create("Golem")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skinned->GetVertexBuffer(), nullptr) << "no mesh, no buffer";
    skinned->SetSharedMesh(mesh);
    ComputeBuffer* deformed = Keep(skinned->GetVertexBuffer());
    // No bones or blend weights are set up here, so the deformed vertices equal the mesh's own
    // stream 0.
    EXPECT_EQ(deformed->GetData<float>(), p);
}

} // namespace
} // namespace Engine
