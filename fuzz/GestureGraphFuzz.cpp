// Gesture graph assets (the data-asset JSON of assets/data/graphs), loaded through the data-asset loader
// with the gesture package's types; each graph that loaded is then compiled and judged for a few frames
// of a still user, itself and as an instance. A judgement may fail only with the engine's error kinds
// (an input left unconnected is a null reference); releasing what the loader hands out (and the
// instances) leaves no object behind.
#include <cstdint>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "fuzz/FuzzSupport.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"

namespace {

// A user standing still: every look-up is the newest frame, and the windows hold no older frame.
class StillUser final : public Verrin::Gestures::IUserHistory {
public:
    StillUser() {
        frame.UserHistory = this;
        frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};
        frame.LocalLeft.Position = {-0.2f, 1.2f, 0.3f};
        frame.LocalRight.Position = {0.2f, 1.2f, 0.3f};
    }
    float CurrentTimestamp() const override { return frame.Timestamp; }
    const Verrin::Gestures::UserFrame& GetFrame(float) const override { return frame; }
    Verrin::Gestures::IUserFrameEnumerator& GetFrames(float, bool) const override {
        return Verrin::Gestures::UserFrameEnumerator::Empty();
    }
    const Verrin::Gestures::UserFrame& GetFrameAt(int32_t) const override { return frame; }
    const Verrin::Gestures::AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId) const override { return nullptr; }
    float Height() const override { return 1.7f; }

    Verrin::Gestures::UserFrame frame = Verrin::Gestures::UserFrame::Identity();
};

template <class Judged>
void Judge(Judged& judged, StillUser& user) {
    for (int frame = 0; frame < 3; ++frame) {
        user.frame.Timestamp += 1.0f / 90.0f;
        try {
            (void)judged.Evaluate(user.frame);
        } catch (const Engine::Exception&) {
            // A graph that loads may still fail its compile (a condition left without input): the next
            // evaluation compiles again.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    static const Verrin::Common::DataAssetLoader loader = [] {
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Common::DataAssetLoader made;
        Verrin::Gestures::AddGestureAssetTypes(made);
        return made;
    }();
    Fuzz::ExpectNoObjectsLeft([&] {
        const std::vector<Engine::Object*> loaded = loader.LoadText(Fuzz::Text(data, size), "fuzz.json");
        StillUser user;
        for (Engine::Object* asset : loaded)
            if (auto* graph = dynamic_cast<Verrin::Gestures::BehaviorGraph*>(asset); graph != nullptr && graph->GraphAsset() != nullptr) {
                Judge(*graph, user);
                Verrin::Gestures::BehaviorGraphInstance instance = graph->CreateInstance();
                Judge(instance, user);
            }
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Verrin::Common::AssetRegistry::Clear();
    });
    return 0;
}
