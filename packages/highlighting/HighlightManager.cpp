#include "packages/highlighting/HighlightManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/tween/Tweens.h"

namespace Verrin::Highlighting {

struct HighlightManager::State {
    std::vector<Record> records;
    uint64_t lastId = 0;
};

HighlightManager::State& HighlightManager::Records() {
    return Engine::EngineState::Get<State>(Engine::TeardownRank::LiveObjects);
}

namespace {
void KillFade(Engine::Tween fade) {
    if (fade.IsActive()) fade.Kill();
}
} // namespace

void HighlightManager::DropGone() {
    std::erase_if(Records().records, [](const Record& r) {
        if (r.Shown.Target.Get() != nullptr) return false;
        KillFade(r.Fade);
        return true;
    });
}

HighlightManager::Record* HighlightManager::Find(Highlight highlight) {
    if (highlight.IsNull()) return nullptr;
    for (Record& r : Records().records)
        if (r.Name == highlight) return r.Shown.Target.Get() != nullptr ? &r : nullptr;
    return nullptr;
}

Highlight HighlightManager::StartHighlight(Engine::SceneObject& target, Engine::Color color, int32_t visionMask) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::StartHighlight");
    DropGone();
    std::erase_if(Records().records, [&](const Record& r) {
        if (r.Shown.Target.Get() != &target) return false;
        KillFade(r.Fade);
        return true;
    });
    const Highlight highlight{++Records().lastId};
    Records().records.push_back(
        Record{highlight, Outline{Engine::Handle<Engine::SceneObject>(&target), color, visionMask}, true, {}});
    return highlight;
}

Highlight HighlightManager::StartAndFadeInHighlight(Engine::SceneObject& target, Engine::Color color, float fadeDuration,
                                                    VisionMask visionMask) {
    const float alpha = color.a;
    const bool fades = std::isfinite(fadeDuration) && fadeDuration > 0.0f;
    color.a = fades ? 0.0f : alpha;
    const Highlight highlight = StartHighlight(target, color, static_cast<int32_t>(visionMask));
    if (!fades) return highlight;
    Engine::Tween fade = Engine::Tweens::To(
        Engine::Delegate<float()>::FromLambda(&Records().records, [highlight] { return highlight.Color().a; }),
        Engine::Delegate<void(float)>::FromLambda(&Records().records,
                                                  [highlight](float a) { highlight.UpdateFadeColor(a); }),
        alpha, fadeDuration);
    fade.SetTarget(&target).SetUpdate(Engine::TweenTime::Unscaled);
    if (Record* record = Find(highlight)) record->Fade = fade;
    return highlight;
}

void HighlightManager::StopHighlight(Highlight highlight) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::StopHighlight");
    if (highlight.IsNull()) return;
    std::erase_if(Records().records, [&](const Record& r) {
        if (!(r.Name == highlight)) return false;
        KillFade(r.Fade);
        return true;
    });
    DropGone();
}

bool HighlightManager::IsActive(Highlight highlight) { return Find(highlight) != nullptr; }

bool HighlightManager::TryGetOutline(const Engine::SceneObject& target, Outline& outline) {
    for (const Record& r : Records().records)
        if (r.Enabled && r.Shown.Target.Get() == &target) {
            outline = r.Shown;
            return true;
        }
    return false;
}

int32_t HighlightManager::ActiveCount() {
    DropGone();
    return static_cast<int32_t>(
        std::count_if(Records().records.begin(), Records().records.end(), [](const Record& r) { return r.Enabled; }));
}

// ---- Highlight

Engine::Color Highlight::Color() const {
    const HighlightManager::Record* record = HighlightManager::Find(*this);
    return record != nullptr ? record->Shown.Color : Engine::Color::clear();
}

void Highlight::SetColor(Engine::Color color) const {
    if (HighlightManager::Record* record = HighlightManager::Find(*this)) record->Shown.Color = color;
}

bool Highlight::IsEnabled() const {
    const HighlightManager::Record* record = HighlightManager::Find(*this);
    return record != nullptr && record->Enabled;
}

void Highlight::SetIsEnabled(bool enabled) const {
    if (HighlightManager::Record* record = HighlightManager::Find(*this)) record->Enabled = enabled;
}

void Highlight::UpdateFadeColor(float alpha) const {
    if (HighlightManager::Record* record = HighlightManager::Find(*this)) record->Shown.Color.a = alpha;
}

} // namespace Verrin::Highlighting
