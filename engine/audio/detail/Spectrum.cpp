/*
 * Runs a forward real FFT over the signal and scales the magnitudes into bins, with each thread
 * keeping its own plan and output buffer between calls.
 */
#include "engine/audio/detail/Spectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Engine::Detail {

namespace {
struct FreeConfig {
    void operator()(void* config) const noexcept { kiss_fftr_free(config); }
};

// One transform size at a time per thread: a source is read at one size frame after frame.
struct Plan {
    int size = 0;
    std::unique_ptr<std::remove_pointer_t<kiss_fftr_cfg>, FreeConfig> config;
    std::vector<kiss_fft_cpx> out;

    void Prepare(int n) {
        if (n == size) return;
        config.reset(kiss_fftr_alloc(n, 0, nullptr, nullptr));
        // The transform writes n / 2 + 1 values, one more than the bins take.
        out.assign(static_cast<std::size_t>(n / 2 + 1), kiss_fft_cpx{});
        size = n;
    }
};
} // namespace

void AmplitudeSpectrum(std::span<const float> signal, std::span<float> bins) {
    thread_local Plan plan;
    const int n = static_cast<int>(signal.size());
    plan.Prepare(n);
    kiss_fftr(plan.config.get(), signal.data(), plan.out.data());
    // With 4 bins and 8 samples, a whole-cycle sine of amplitude a sums to 4a, but a constant a
    // sums to 8a, hence the half for bin 0.
    const float scale = 1.0f / static_cast<float>(bins.size());
    for (std::size_t k = 0; k < bins.size(); ++k)
        bins[k] = std::hypot(plan.out[k].r, plan.out[k].i) * (k == 0 ? scale * 0.5f : scale);
}

} // namespace Engine::Detail
