#pragma once
// The game's subtitle display: a panel that floats in front of the player's head with the shown lines
// stacked on a background quad, the newest at the bottom. Made once from its template and bound as the
// game's ISubtitles by the UI installer, which puts it under the user rig once the rig has loaded.
//
// Add takes a line object from the pool of `_lineTemplate` (its root carries a SubtitleTextBehaviour),
// puts it under `_textParent` and starts it. Every frame after the updates (LateUpdate) the display:
//   - follows the head once the rig has loaded: it faces the head without rolling with it, and keeps its
//     direction from the head while the head's yaw stays within half of `_horizontalDeadZoneAngle` of
//     it, else it is dragged along at that edge; it stands `_zOffset` ahead of the head (shortened by
//     the cosine of the head's pitch) and `_yOffset` up, both times the user's scale;
//   - steps the lines from the newest to the oldest, each placed at the summed height of the newer ones,
//     and returns finished ones to their pool;
//   - sizes `_textParent` and the background quad to the stack (the quad's material gets "_Dimensions" =
//     the stack's world width and height), and stops drawing the quad while no line is shown.
// LineShown is raised when a line is added, LineHidden once it has finished and gone back to the pool,
// each with the line's text and duration; a handler's exception is logged.
//
// Missing editor data (the line template, the text parent, a template without a line behaviour) is
// logged as an error on the first Add that needs it and nothing is shown. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/ui/RectTransform.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/ISubtitle.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"

namespace Verrin::UI {

class SubtitlesDisplay : public Engine::SceneComponent, public ISubtitles, public Engine::IInjectableComponent {
public:
    using LineEvent = Engine::CallbackList<void(const std::string& text, float duration)>;

    SubtitlesDisplay();
    // Copies the settings; the copy shows no line.
    SubtitlesDisplay(const SubtitlesDisplay& other);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Null for an empty text. ArgumentOutOfRangeException for a duration that is negative or not finite.
    Engine::Ref<ISubtitle> Add(const std::string& text, float duration) override;

    // The lines shown, oldest first.
    std::vector<SubtitleTextBehaviour*> Lines() const;
    std::size_t LineCount() const noexcept { return _subtitles.size(); }
    // The last clamped angle between the head's view and the panel, degrees.
    float horizontalAngle() const noexcept { return _horizontalAngle; }

    LineEvent& LineShown() noexcept { return _lineShown; }
    LineEvent& LineHidden() noexcept { return _lineHidden; }

    // Editor data. The dead zone is clamped to 0..180 degrees; offsets are world units before the
    // user's scale (ArgumentException for values that are not finite).
    void SetReferences(Engine::ObjectTemplate* lineTemplate, Engine::RectTransform* textParent, Engine::Renderer* backgroundQuad);
    Engine::Handle<Engine::ObjectTemplate> lineTemplate() const noexcept { return _lineTemplate; }
    void SetLineTemplate(Engine::Handle<Engine::ObjectTemplate> lineTemplate) { _lineTemplate = lineTemplate; }
    Engine::Handle<Engine::RectTransform> textParent() const noexcept { return _textParent; }
    void SetTextParent(Engine::Handle<Engine::RectTransform> textParent) { _textParent = textParent; }
    Engine::Handle<Engine::Renderer> backgroundQuad() const noexcept { return _backgroundQuad; }
    void SetBackgroundQuad(Engine::Handle<Engine::Renderer> quad) { _backgroundQuad = quad; }
    float horizontalDeadZoneAngle() const noexcept { return _horizontalDeadZoneAngle; }
    void SetHorizontalDeadZoneAngle(float degrees);
    float yOffset() const noexcept { return _yOffset; }
    void SetYOffset(float offset);
    float zOffset() const noexcept { return _zOffset; }
    void SetZOffset(float offset);

protected:
    void LateUpdate() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void FollowHead();
    void DrawBackground(float height);
    void Raise(LineEvent& event, const std::string& text, float duration);

    Engine::Handle<Engine::ObjectTemplate> _lineTemplate;
    Engine::Handle<Engine::RectTransform> _textParent;
    Engine::Handle<Engine::Renderer> _backgroundQuad;
    float _horizontalDeadZoneAngle = 45.0f;
    float _yOffset = 0.0f;
    float _zOffset = 1.0f;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;

    std::vector<Engine::Handle<SubtitleTextBehaviour>> _subtitles;
    std::optional<Engine::MaterialPropertyBlock> _backgroundMaterialPropertyBlock;
    float _horizontalAngle = 0.0f;
    LineEvent _lineShown;
    LineEvent _lineHidden;
};

} // namespace Verrin::UI
