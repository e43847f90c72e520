#include "engine/render/AsyncGPUReadback.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

struct AsyncGPUReadbackRequest::Result {
    bool done = false;
    bool hasError = false;
    int width = 0, height = 0, layers = 0, mip = 0;
    std::vector<Color> texels; // layer after layer
};

namespace {

void Deliver();

struct Pending {
    std::shared_ptr<AsyncGPUReadbackRequest::Result> result;
    AsyncGPUReadback::Callback callback;
    bool owned = false;
    Handle<Object> owner;
    int32_t frame = 0;
};

struct ReadbackState {
    bool supported = true;
    std::vector<Pending> pending;
    std::vector<Pending> arriving; // scratch of one delivery, kept for its capacity
    FrameLoopHook hook{FrameLoopSteps::TimeUpdate, Action::From(&Deliver)};
};

ReadbackState& S() { return EngineState::Get<ReadbackState>(TeardownRank::Services); }

void Deliver() {
    ReadbackState& s = S();
    const int32_t frame = Time::frameCount();
    std::vector<Pending>& arriving = s.arriving;
    arriving.clear();
    auto due = std::stable_partition(s.pending.begin(), s.pending.end(), [frame](const Pending& p) { return p.frame >= frame; });
    std::move(due, s.pending.end(), std::back_inserter(arriving));
    s.pending.erase(due, s.pending.end());
    for (Pending& p : arriving) p.result->done = true;
    for (Pending& p : arriving) {
        if (p.callback.IsNull()) continue;
        const Object* owner = p.owner.Get();
        if (p.owned && owner == nullptr) continue;
        BusyScope busy(owner);
        try {
            p.callback(AsyncGPUReadbackRequest(p.result));
        } catch (...) {
            Log::Exception(std::current_exception(), owner);
        }
    }
    arriving.clear();
}

// The level-`mip` box average of `read` over a width x height x layers texture.
template <class Read>
void Reduce(AsyncGPUReadbackRequest::Result& r, int width, int height, int layers, int mip, Read read) {
    const int step = 1 << mip;
    r.width = std::max(1, width >> mip);
    r.height = std::max(1, height >> mip);
    r.layers = layers;
    r.mip = mip;
    r.texels.reserve(static_cast<std::size_t>(r.width) * r.height * layers);
    for (int layer = 0; layer < layers; ++layer)
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                float sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int sy = y * step; sy < std::min(height, (y + 1) * step); ++sy)
                    for (int sx = x * step; sx < std::min(width, (x + 1) * step); ++sx) {
                        const Color c = read(sx, sy, layer);
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                        ++count;
                    }
                const float n = static_cast<float>(std::max(count, 1));
                r.texels.emplace_back(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
            }
}

void CheckMip(int mip, int levels, const Object& texture) {
    if (mip < 0 || mip >= levels)
        throw ArgumentOutOfRangeException("mipIndex", "The texture '" + texture.name() + "' has " + std::to_string(levels) +
                                                          " mip levels; level " + std::to_string(mip) + " cannot be read back.");
}

} // namespace

AsyncGPUReadbackRequest::AsyncGPUReadbackRequest() : _result(std::make_shared<Result>()) {
    _result->done = true;
    _result->hasError = true;
}

bool AsyncGPUReadbackRequest::done() const noexcept { return _result->done; }
bool AsyncGPUReadbackRequest::hasError() const noexcept { return _result->hasError; }
int AsyncGPUReadbackRequest::width() const noexcept { return _result->width; }
int AsyncGPUReadbackRequest::height() const noexcept { return _result->height; }
int AsyncGPUReadbackRequest::layerCount() const noexcept { return _result->layers; }
int AsyncGPUReadbackRequest::mipIndex() const noexcept { return _result->mip; }

std::span<const Color> AsyncGPUReadbackRequest::GetData(int layer) const {
    const Result& r = *_result;
    if (!r.done) throw InvalidOperationException("The read-back has not arrived yet.");
    if (r.hasError) throw InvalidOperationException("The read-back failed; it holds no data.");
    if (layer < 0 || layer >= r.layers)
        throw ArgumentOutOfRangeException("layer", "The read-back holds " + std::to_string(r.layers) + " layers.");
    const std::size_t size = static_cast<std::size_t>(r.width) * r.height;
    return std::span<const Color>(r.texels).subspan(size * layer, size);
}

bool AsyncGPUReadback::supported() { return S().supported; }
void AsyncGPUReadback::SetSupported(bool value) { S().supported = value; }

AsyncGPUReadbackRequest AsyncGPUReadback::Request(const Object* texture, int mipIndex, Callback callback, const Object* owner) {
    if (texture == nullptr)
        throw ArgumentNullException("src", "A read-back needs a texture; this one is released or was never made.");
    auto result = std::make_shared<AsyncGPUReadbackRequest::Result>();
    ReadbackState& s = S();
    if (const auto* t = dynamic_cast<const Texture2D*>(texture)) {
        CheckMip(mipIndex, t->mipmapCount(), *t);
        if (s.supported) Reduce(*result, t->width(), t->height(), 1, mipIndex, [t](int x, int y, int) { return t->GetPixel(x, y); });
    } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        if (rt->isTemporary() && RenderTexture::IsInPool(*rt))
            throw ArgumentException("The render texture '" + rt->name() + "' was released to the pool; a read-back needs one in use.",
                                    "src");
        if (!rt->IsCreated())
            throw ArgumentException("The render texture '" + rt->name() + "' was released; a read-back needs it created.", "src");
        CheckMip(mipIndex, rt->mipmapCount(), *rt);
        if (s.supported)
            Reduce(*result, rt->width(), rt->height(), rt->volumeDepth(), mipIndex,
                   [rt](int x, int y, int layer) { return rt->GetPixel(x, y, layer); });
    } else {
        throw ArgumentException("Only a texture can be read back, not '" + texture->name() + "'.", "src");
    }
    result->hasError = !s.supported;
    s.hook.Ensure();
    Pending p;
    p.result = result;
    p.callback = callback;
    p.owned = owner != nullptr;
    p.owner = Handle<Object>(const_cast<Object*>(owner));
    p.frame = Time::frameCount();
    s.pending.push_back(std::move(p));
    return AsyncGPUReadbackRequest(std::move(result));
}

int32_t AsyncGPUReadback::pendingCount() { return static_cast<int32_t>(S().pending.size()); }

} // namespace Engine
