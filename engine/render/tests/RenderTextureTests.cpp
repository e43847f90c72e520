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

} // namespace
} // namespace Engine
