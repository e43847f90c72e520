#pragma once
// The amplitude spectrum behind AudioSource::GetSpectrumData, on KISS FFT's real transform.
#include <span>

namespace Engine::Detail {

// bins.size() = N, signal.size() = 2N (N a power of two): bin k holds the amplitude of the frequency
// k / (2N) cycles per sample, |X_k| / N (bin 0, the mean, |X_0| / 2N), so a sine of amplitude a that
// completes a whole number k of cycles in the signal reads a in bin k. Allocates nothing once a
// thread has used the size.
void AmplitudeSpectrum(std::span<const float> signal, std::span<float> bins);

} // namespace Engine::Detail
