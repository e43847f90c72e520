// The contact-shadow jobs on the job system's worker threads: many moving casters over several
// surfaces, each frame's per-cell lists checked against the same rule worked out on the main thread.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ContactShadowFixture.h"
#include "engine/core/Jobs.h"

namespace ContactShadowThreadedTests {

using namespace Verrin::WildWeave::Passthrough::ContactShadows;
using ContactShadowTesting::ContactShadowFixture;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Runs the shadow manager's frames with inline jobs switched off and recomputes each grid cell's
// caster list on the main thread. The casters move before every frame, and the uploaded caster
// buffer is then read back and used as input for the recomputation, so both sides work from the
// same shapes. Inline mode is set after the base set-up so that this setting is the last one made.
class ContactShadowThreadedTest : public ContactShadowFixture {
protected:
    void SetUp() override {
        ContactShadowFixture::SetUp();
        Engine::JobSystem::SetInlineForTests(false);
    }
};

} // namespace

TEST_F(ContactShadowThreadedTest, WorkerJobsListTheCastersTheRuleTakesEveryFrame) {
    MakeManager();
    std::vector<Surface*> surfaces{&MakeSurface({3.0f, 2.0f}),
                                   &MakeSurface({2.0f, 2.0f}, {0, 0, 0}, Quaternion::Euler(90, 0, 0)),
                                   &MakeSurface({1.5f, 1.0f}, {0, 1, 1}, Quaternion::Euler(0, 45, 0))};
    std::vector<Caster*> casters;
    for (int i = 0; i < 120; ++i) casters.push_back(&MakeCaster({0, 0, 0}, 0.02f + 0.001f * static_cast<float>(i % 7),
                                                                0.1f * static_cast<float>(i % 3)));
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        for (std::size_t i = 0; i < casters.size(); ++i) {
            // Neighbouring casters are 0.7 apart in phase and each frame adds 0.3, so every caster
            // has a new pose each frame and a list left over from the frame before is likely to
            // show up.
            const float t = static_cast<float>(frame) * 0.3f + static_cast<float>(i) * 0.7f;
            casters[i]->transform().SetPositionAndRotation({1.4f * std::sin(t), 0.2f + 0.15f * std::cos(t * 1.3f), 0.8f * std::cos(t)},
                                                           Quaternion::Euler(t * 40.0f, t * 25.0f, 0));
        }
        Frame();
        Engine::ComputeBuffer* gpu = GlobalBuffer("_ContactShadowCasters");
        ASSERT_NE(gpu, nullptr);
        const std::vector<GpuCaster> uploaded = gpu->GetData<GpuCaster>();
        int offset = 0;
        int mismatches = 0;
        for (const Surface* surface : surfaces) {
            const GridCellCounts res = Manager::GridResolutionOf(surface->Width(), surface->Height());
            const float cw = surface->Width() / static_cast<float>(res.x);
            const float ch = surface->Height() / static_cast<float>(res.y);
            for (uint32_t cell = 0; cell < res.x * res.y; ++cell) {
                // Cells run row by row and the centre is measured from the middle of the surface.
                // For instance, a 3 m width cut into 6 columns gives cw = 0.5, so column 0 sits at
                // 0.25 - 1.5 = -1.25.
                const Vector3 local(cw * 0.5f - surface->Width() * 0.5f + cw * static_cast<float>(cell % res.x),
                                    ch * 0.5f - surface->Height() * 0.5f + ch * static_cast<float>(cell / res.x), 0.0f);
                const Vector3 world = surface->transform().localToWorldMatrix().MultiplyPoint(local);
                std::vector<uint32_t> expected;
                // Casters are tried in index order and the list stops at 16, so in a crowded cell
                // the lowest indices win. The comparison below is by order as well as content.
                for (std::size_t c = 0; c < casters.size() && expected.size() < 16; ++c) {
                    const GpuCaster& g = uploaded[c];
                    if (SimpleCapsuleSqrDistance(world, g.Start, g.End, g.Radius) - (cw * cw + ch * ch) < 0.09f)
                        expected.push_back(static_cast<uint32_t>(c));
                }
                if (CellCasters(offset + static_cast<int>(cell)) != expected) ++mismatches;
            }
            // Cell numbers run on from one surface to the next in creation order, so each surface
            // starts where the previous grid ended.
            offset += static_cast<int>(res.x * res.y);
        }
        EXPECT_EQ(mismatches, 0);
        // The uploaded shapes are this frame's.
        EXPECT_NEAR((uploaded[5].Start + uploaded[5].End).x * 0.5f, casters[5]->transform().position().x, 1e-4f);
    }
}

} // namespace ContactShadowThreadedTests
