/*
 * Resets the application around a test, destroys the assets registered with Keep, and compares
 * points and boxes within a tolerance, printing both sides on a mismatch.
 */
#pragma once
// Shared fixture: a clean engine per test, and assets made by a test released at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"

namespace RenderTest {

// Measures distance, not each axis: an error of 0.00008 on both x and y is about 0.000113 long and
// fails at the default tolerance. NaN fails too, as the comparison is then false.
inline ::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float tol = 1e-4f) {
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// Extents are half sizes, so a box of size 2 is expected as 1.
inline ::testing::AssertionResult SameBox(const Engine::Bounds& actual, Engine::Vector3 center, Engine::Vector3 extents,
                                          float tol = 1e-4f) {
    if ((actual.center() - center).magnitude() <= tol && (actual.extents() - extents).magnitude() <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " vs Center: " << center.ToString()
                                         << ", Extents: " << extents.ToString();
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
    }
    // The scene goes first, so its components are gone before the assets they use. A handle whose
    // asset the test already destroyed gives null and is skipped.
    void TearDown() override {
        Engine::Application::Reset();
        for (const auto& asset : _assets) {
            if (Engine::Object* o = asset.Get()) Engine::Object::DestroyImmediate(o);
        }
    }

    // Releases the asset when the test ends (unless something destroyed it first).
    template <class T>
    T* Keep(T* asset) {
        _assets.emplace_back(asset);
        return asset;
    }

private:
    std::vector<Engine::Handle<Engine::Object>> _assets;
};

} // namespace RenderTest
