/*
 * Resamples a texture on the CPU and writes the result back into the same texture object. Bilinear
 * checks its arguments, takes ScalingLock, copies the pixels into one shared ScaleState and splits
 * the destination rows between worker threads and the caller. Only after all workers are joined
 * does the calling thread resize, fill and upload the texture, so the workers never touch the
 * texture itself.
 */
#include "packages/texture-scaling/TextureScale.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"

namespace Verrin::TextureScaling {

namespace {

// The state of the one scaling that runs; only the thread holding ScalingLock() touches it outside the
// workers, and the workers write disjoint rows of `destination`.
struct ScaleState {
    std::vector<Engine::Color> source;
    std::vector<Engine::Color> destination;
    // Source texels stepped per destination texel, on each axis.
    float ratioX = 0.0f;
    float ratioY = 0.0f;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int destinationWidth = 0;
    // Row ranges completed on worker threads; the caller's own ranges are not counted. Read and
    // written under FinishedLock while workers run.
    int finished = 0;
};

ScaleState& State() {
    static ScaleState state;
    return state;
}

std::mutex& ScalingLock() {
    static std::mutex lock;
    return lock;
}

// Guards the count of finished row ranges.
std::mutex& FinishedLock() {
    static std::mutex lock;
    return lock;
}

// Atomic because LastStartedThreads reads it without taking ScalingLock.
std::atomic<int> lastStartedThreads{0};

// Rows [start, end) of the destination.
struct RowRange {
    int start;
    int end;
};

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ScaleRows(ScaleState& s, RowRange rows) {
    // Float rounding must never step past the last pair of texels.
    const int lastX = s.sourceWidth - 2;
    // The last row that still has a row above it: 0 for a source 2 texels high.
    const int lastY = s.sourceHeight - 2;
    for (int y = rows.start; y < rows.end; ++y) {
        const float sy = static_cast<float>(y) * s.ratioY;
        const int yFloor = std::min(static_cast<int>(std::floor(sy)), lastY);
        // The fraction is taken from the limited index. Should rounding bring sy up to lastY + 1,
        // fy becomes 1 and the result is the last row itself.
        const float fy = sy - static_cast<float>(yFloor);
        const Engine::Color* lower = s.source.data() + static_cast<std::size_t>(yFloor) * s.sourceWidth;
        const Engine::Color* upper = lower + s.sourceWidth;
        Engine::Color* out = s.destination.data() + static_cast<std::size_t>(y) * s.destinationWidth;
        for (int x = 0; x < s.destinationWidth; ++x) {
            const float sx = static_cast<float>(x) * s.ratioX;
            const int xFloor = std::min(static_cast<int>(std::floor(sx)), lastX);
            const float fx = sx - static_cast<float>(xFloor);
            // `top` blends the pair in row yFloor and `bottom` the pair in row yFloor + 1, so fy =
            // 0 gives `top` unchanged.
            const Engine::Color top = Lerp(lower[xFloor], lower[xFloor + 1], fx);
            const Engine::Color bottom = Lerp(upper[xFloor], upper[xFloor + 1], fx);
            out[x] = Lerp(top, bottom, fy);
        }
    }
}

// The count goes up only after the rows are written, so a full count means finished pixels.
void ScaleRowsAndCount(ScaleState& s, RowRange rows) {
    ScaleRows(s, rows);
    std::lock_guard<std::mutex> guard(FinishedLock());
    ++s.finished;
}

int Finished(const ScaleState& s) {
    std::lock_guard<std::mutex> guard(FinishedLock());
    return s.finished;
}

void CheckSide(int side, const char* name) {
    if (side < 1 || side > Engine::Texture2D::kMaxSize)
        throw Engine::ArgumentOutOfRangeException(name, std::string("A texture side must be 1 to 16384; ") + name + " is " +
                                                            std::to_string(side) + ".");
}

} // namespace

void TextureScale::Bilinear(Engine::Texture2D* tex, int newWidth, int newHeight) {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown; the scaling then runs on the
    // caller alone.
    Bilinear(tex, newWidth, newHeight, cores == 0 ? 1 : static_cast<int>(cores));
}

void TextureScale::Bilinear(Engine::Texture2D* tex, int newWidth, int newHeight, int processorCount) {
    if (tex == nullptr) throw Engine::ArgumentNullException("tex");
    if (tex->width() < 2 || tex->height() < 2)
        throw Engine::ArgumentException("A texture of " + std::to_string(tex->width()) + " x " + std::to_string(tex->height()) +
                                            " texels cannot be scaled: bilinear scaling needs at least 2 x 2.",
                                        "tex");
    // All checks come before the lock and the first write, so a refused call changes neither the
    // texture nor the shared state.
    CheckSide(newWidth, "newWidth");
    CheckSide(newHeight, "newHeight");
    if (processorCount < 1) throw Engine::ArgumentOutOfRangeException("processorCount", "At least one core is needed.");

    std::lock_guard<std::mutex> scaling(ScalingLock());
    ScaleState& s = State();
    s.sourceWidth = tex->width();
    s.sourceHeight = tex->height();
    s.source = tex->GetPixels();
    // Sized in full before any thread starts; workers write elements and never resize the vector.
    s.destination.assign(static_cast<std::size_t>(newWidth) * newHeight, Engine::Color{});
    s.destinationWidth = newWidth;
    // Equals (sourceWidth - 1) / newWidth. From 4 to 2 texels it is 3 / 2 = 1.5, so the samples
    // lie at 0 and 1.5.
    s.ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(s.sourceWidth - 1));
    s.ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(s.sourceHeight - 1));
    s.finished = 0;

    // No more workers than rows, so each slice has at least one row.
    const int workers = std::min(processorCount, newHeight);
    int started = 0;
    if (workers >= 2) {
        // The division rounds down and the caller's last range takes the remainder: 10 rows over 4
        // workers give slices of 2, rows 0 to 5 on threads and 6 to 9 here.
        const int slice = newHeight / workers;
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(workers - 1));
        int scaledHere = 0;
        for (int i = 0; i < workers - 1; ++i) {
            const RowRange rows{slice * i, slice * (i + 1)};
            try {
                // std::ref is needed because std::thread copies its arguments; a copied state
                // would collect the rows out of the caller's sight.
                threads.emplace_back(ScaleRowsAndCount, std::ref(s), rows);
            } catch (const std::system_error&) {
                // No thread to be had: these rows are scaled here, so none is left unscaled.
                ScaleRows(s, rows);
                // These rows do not raise `finished`, so the wait below must expect one range
                // fewer or it would never end.
                ++scaledHere;
            }
        }
        started = static_cast<int>(threads.size());
        ScaleRows(s, {slice * (workers - 1), newHeight});
        while (Finished(s) < workers - 1 - scaledHere) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Still needed after the count is reached: destroying a std::thread that was not joined
        // ends the program.
        for (std::thread& thread : threads) thread.join();
    } else {
        ScaleRows(s, {0, newHeight});
    }
    lastStartedThreads.store(started, std::memory_order_relaxed);

    // The new size is set first, so the pixel array matches the texture it is written to.
    tex->Reinitialize(newWidth, newHeight);
    tex->SetPixels(s.destination);
    tex->Apply();
    // The state is static, so its buffers would otherwise stay allocated until the next scaling.
    s.source.clear();
    s.source.shrink_to_fit();
    s.destination.clear();
    s.destination.shrink_to_fit();
}

int TextureScale::LastStartedThreads() noexcept { return lastStartedThreads.load(std::memory_order_relaxed); }

} // namespace Verrin::TextureScaling
