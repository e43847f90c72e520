#pragma once
// Keeps the floating suggestion texts readable, once per frame after the ordinary per-frame callbacks
// (execution order 100, so it sees the sizes the containers reported this frame): a small relaxation
// in the main camera's space. Each text is a segment across its width (less a half-height cap at each
// end; at least 0.3 wide and 0.1 high), pulled toward a ring around its anchor and pushed apart from
// the other texts and from their objects in the image plane (x, y), its depth following the anchor's.
// Then each container is placed, turned to face away from the camera and scaled by its distance from
// the head (object texts twice as large on the handheld flat-screen platforms).
//
// Anchors: an object's centre of mass, held at half its scale (0.1 without one) over the camera's
// scale plus _targetEntityDistance; the user's and the world's texts at the head's offset point (in the
// headset, turned with the camera's flattened forward) or the flat screen's viewport point, at radius
// 0. A target with neither has no anchor and no factors: it keeps its place unless pushed.
//
// An anchor on the text's segment itself pushes the text straight up. No main camera: nothing moves.
// The entry list is reused from frame to frame, so a frame allocates nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/LineSegment.h"
#include "packages/common/math/Range.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestion2DPhysics : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 100;
    static constexpr float MinWidth = 0.3f;
    static constexpr float MinHeight = 0.1f;
    static constexpr float NoObjectScale = 0.1f;
    static constexpr float Epsilon = 1e-5f;

    // One text, in the camera's local space (x right, y up, z forward).
    struct ViewportSuggestion {
        Engine::Vector3 Center;
        Common::LineSegment LineSegment;
        std::optional<Engine::Vector3> Entity;
        float EntityRadius = 0.0f;
        Engine::Handle<Engine::Transform> Transform;
        float Speed = 0.0f;
        float ZSpeed = 0.0f;
        bool IsWorldSuggestion = false;
    };

    VoiceSuggestion2DPhysics();
    static void CopyFields(const VoiceSuggestion2DPhysics& from, VoiceSuggestion2DPhysics& to);

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Editor data (defaults as constructed).
    float _targetEntityDistance = 0.1f;
    float _minDistanceBetweenText = 0.1f;
    float _speed = 0.01f;
    float _userAndGlobalSpeed = 0.2f;
    float _zSpeed = 0.1f;
    float _userAndGlobalZSpeed = 0.5f;
    int32_t _iterations = 16;
    Common::Range _distanceRange{0.5f, 5.0f};
    Common::Range _scaleRange{1.0f, 1.0f};
    Engine::Vector3 _userOffset;
    Engine::Vector3 _desktopUserOffset{0.5f, 0.5f, 1.0f};

    // The container-local ends of the core segment of a text of that laid-out size.
    static Common::LineSegment CoreSegment(Engine::Vector2 size) noexcept;
    // _iterations passes of the relaxation over the entries, in place.
    void Relax(std::span<ViewportSuggestion> entries) const;
    // The scale of a text at that distance from the head, on that platform.
    float ScaleFor(float distance, bool isWorldSuggestion, Platform platform, bool isSteamDeck) const noexcept;
    static bool DoublesObjectTexts(Platform platform, bool isSteamDeck) noexcept;

    // The entries of the latest frame; empty between frames.
    const std::vector<ViewportSuggestion>& ViewportSuggestions() const noexcept { return _viewportSuggestions; }

    void Update() override;

private:
    void PullToAnchor(ViewportSuggestion& a) const;
    void Separate(ViewportSuggestion& a, ViewportSuggestion& b) const;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::vector<ViewportSuggestion> _viewportSuggestions;
};

} // namespace Verrin::WildWeave::Voice
