// The runner's play scripts: read whole, or refused at a line of the text with a reason; what is read
// holds only steps the runner can play.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/wild-weave/composition/PlayScript.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    WildWeave::PlayScriptError error;
    const auto steps = WildWeave::ParsePlayScript(text, error);
    if (!steps) {
        if (error.line < 1 || error.line > lines || error.reason.empty()) std::abort();
        return 0;
    }
    int last = 0;
    for (const WildWeave::PlayStep& step : *steps) {
        if (step.line <= last || step.line > lines || !std::isfinite(step.amount) || step.amount < 0.0) std::abort();
        last = step.line;
        if (step.path.size() != step.pathNames.size()) std::abort();
        for (const Engine::Vector3 point : step.path)
            if (!Finite(point)) std::abort();
        if (step.kind == WildWeave::PlayStep::Kind::Move && (step.path.empty() || step.amount <= 0.0)) std::abort();
    }
    return 0;
}
