#pragma once
// The ordinary grenade: on top of the base, its glowing liquid flows at the point of
// _liquidFlowSpeedRange at the fuse's remaining fraction (the maximum when the fuse starts, the minimum
// at its end), and on every tick its renderer's second material flashes its "_Color" to ten times
// _startColor and back (0.05 s each). _startColor is read from that material in the first frame.
// A renderer with fewer than two materials does not flash. Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "game/explosive/grenade/Grenade.h"
#include "packages/common/math/Range.h"
#include "packages/rendering/ResetShaderTime.h"

namespace WildWeave {

class NormalGrenade : public Grenade {
public:
    static constexpr int FlashMaterialIndex = 1;
    static constexpr float FlashMultiplier = 10.0f;
    static constexpr float ColorFlashHalfDuration = 0.05f;

    NormalGrenade();
    static void CopyFields(const NormalGrenade& from, NormalGrenade& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    Engine::Handle<Engine::Renderer> _grenadeRenderer;
    Verrin::Common::Range _liquidFlowSpeedRange{0.0f, 1.0f};
    Engine::Handle<Verrin::Rendering::ResetShaderTime> _resetShaderTime;

    void ExplosiveTickerOnTickRemaining(float timeRemaining, float timeRemainingRatio) override;
    void ExplosiveTickerOnTick() override;

protected:
    void Start() override;

private:
    Engine::Material* FlashMaterial() const;
};

} // namespace WildWeave
