// Shader pass switches of a material.
#include <gtest/gtest.h>

#include "engine/render/Material.h"

TEST(MaterialPassTest, PassesAreOnUntilSwitchedOffAndCopiesKeepTheSwitches) {
    Engine::Material m;
    EXPECT_TRUE(m.GetShaderPassEnabled("DepthOnly"));
    // Switching off twice counts as once: the single switch-on further down is enough to bring the
    // pass back.
    m.SetShaderPassEnabled("DepthOnly", false);
    m.SetShaderPassEnabled("DepthOnly", false);
    EXPECT_FALSE(m.GetShaderPassEnabled("DepthOnly"));
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
    // Copied while the pass is off, so switching it on in the original later must not reach the
    // copy.
    Engine::Material copy(m);
    EXPECT_FALSE(copy.GetShaderPassEnabled("DepthOnly"));
    m.SetShaderPassEnabled("DepthOnly", true);
    EXPECT_TRUE(m.GetShaderPassEnabled("DepthOnly"));
    EXPECT_FALSE(copy.GetShaderPassEnabled("DepthOnly"));
}
