/*
 * Keeps a stack of timed subtitle lines on a panel that stands in front of the user's head. Add
 * checks its input, takes a pooled line object and appends it to `_subtitles`, the vector
 * LateUpdate works through. LateUpdate moves the panel, steps and stacks the lines, drops the
 * finished ones, fits the background and only then raises the hidden events, so handlers meet a
 * settled stack. The panel's own position is the state the dead zone works on: FollowHead reads it
 * back on the next frame.
 */
#include "packages/ui/subtitles/SubtitlesDisplay.h"

#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/user/IUserHead.h"

namespace Verrin::UI {

namespace {

// Built on first use and then kept, so the id is not made while static objects are still being
// initialised.
const Engine::ShaderPropertyId& DimensionsProperty() {
    static const Engine::ShaderPropertyId id("_Dimensions");
    return id;
}

// Does not normalise: the forward vector of a head pitched by 60 degrees comes back 0.5 long, and
// FollowHead relies on that length.
Engine::Vector3 Horizontal(Engine::Vector3 v) noexcept { return {v.x, 0.0f, v.z}; }

// Runs before a setter stores anything, so a throw leaves the old value in place.
void RequireFinite(float value, const char* name) {
    if (!std::isfinite(value)) throw Engine::ArgumentException("The value must be finite.", name);
}

} // namespace

SubtitlesDisplay::SubtitlesDisplay() {
    // The static makes the registration run once, on the first construction; the copy constructor
    // can skip it because its source already exists.
    static const bool registered = (Engine::ComponentTypes::Register<SubtitlesDisplay>(), true);
    (void)registered;
}

// The injected user info, the event handlers and the last angle are left out, so a copy stays
// where it is until it has been injected itself.
SubtitlesDisplay::SubtitlesDisplay(const SubtitlesDisplay& other)
    : Engine::SceneComponent(other),
      ISubtitles(other),
      Engine::IInjectableComponent(other),
      _lineTemplate(other._lineTemplate),
      _textParent(other._textParent),
      _backgroundQuad(other._backgroundQuad),
      _horizontalDeadZoneAngle(other._horizontalDeadZoneAngle),
      _yOffset(other._yOffset),
      _zOffset(other._zOffset) {}

// The copied handles still point at the source's objects, so the parent and the quad are swapped
// for their mapped counterparts. The line template is not remapped: source and clone spawn from
// the same one.
void SubtitlesDisplay::OnAfterClone(const Engine::ComponentRemap& remap) {
    if (Engine::RectTransform* parent = _textParent.Get()) _textParent = Engine::Handle<Engine::RectTransform>(remap.Map(parent));
    if (Engine::Renderer* quad = _backgroundQuad.Get()) _backgroundQuad = Engine::Handle<Engine::Renderer>(remap.Map(quad));
}

void SubtitlesDisplay::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void SubtitlesDisplay::SetReferences(Engine::ObjectTemplate* lineTemplate, Engine::RectTransform* textParent,
                                     Engine::Renderer* backgroundQuad) {
    _lineTemplate = Engine::Handle<Engine::ObjectTemplate>(lineTemplate);
    _textParent = Engine::Handle<Engine::RectTransform>(textParent);
    _backgroundQuad = Engine::Handle<Engine::Renderer>(backgroundQuad);
}

void SubtitlesDisplay::SetHorizontalDeadZoneAngle(float degrees) {
    RequireFinite(degrees, "horizontalDeadZoneAngle");
    _horizontalDeadZoneAngle = Engine::Mathf::Clamp(degrees, 0.0f, 180.0f);
}

void SubtitlesDisplay::SetYOffset(float offset) {
    RequireFinite(offset, "yOffset");
    _yOffset = offset;
}

void SubtitlesDisplay::SetZOffset(float offset) {
    RequireFinite(offset, "zOffset");
    _zOffset = offset;
}

std::vector<SubtitleTextBehaviour*> SubtitlesDisplay::Lines() const {
    std::vector<SubtitleTextBehaviour*> lines;
    // A handle whose line is gone stays in the vector until the next LateUpdate, so the result can
    // be shorter than LineCount.
    for (const Engine::Handle<SubtitleTextBehaviour>& line : _subtitles)
        if (SubtitleTextBehaviour* shown = line.Get()) lines.push_back(shown);
    return lines;
}

Engine::Ref<ISubtitle> SubtitlesDisplay::Add(const std::string& text, float duration) {
    // Checked before the empty text, so a bad duration throws even when there is nothing to show.
    // NaN needs the finite test, as it compares false with 0.
    if (!std::isfinite(duration) || duration < 0.0f)
        throw Engine::ArgumentOutOfRangeException("duration", "A subtitle's duration must be 0 seconds or more, and finite.");
    if (text.empty()) return {};
    const Engine::ObjectTemplate* lineTemplate = _lineTemplate.Get();
    Engine::RectTransform* parent = _textParent.Get();
    if (lineTemplate == nullptr || parent == nullptr) {
        Engine::Log::Error("The subtitle display has no " + std::string(lineTemplate == nullptr ? "line template" : "text parent") +
                               ": \"" + text + "\" is not shown.",
                           this);
        return {};
    }
    Engine::SceneObject* made = Scene::PoolManager::Spawn(&lineTemplate->root(), &parent->transform(), true);
    SubtitleTextBehaviour* line = made != nullptr ? made->GetComponent<SubtitleTextBehaviour>() : nullptr;
    if (line == nullptr) {
        Engine::Log::Error("The subtitle line template '" + lineTemplate->name() + "' has no SubtitleTextBehaviour: \"" + text +
                               "\" is not shown.",
                           this);
        // Hands the useless object back, so a failed Add leaves nothing under the text parent.
        if (made != nullptr) Scene::PoolManager::Despawn(made, true);
        return {};
    }
    Engine::Transform& placed = made->transform();
    // A pooled object may still carry the placement of its last use, so position, rotation and
    // scale are all reset.
    if (Engine::RectTransform* rect = made->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(Engine::Vector2::zero());
    placed.SetLocalRotation(Engine::Quaternion::identity());
    placed.SetLocalScale(Engine::Vector3::one());
    line->Initialize(text, duration);
    // Stored before the event is raised, so a LineShown handler already finds the new line in
    // Lines().
    _subtitles.emplace_back(line);
    const Engine::Ref<ISubtitle> shown(line);
    Raise(_lineShown, text, duration);
    return shown;
}

void SubtitlesDisplay::Raise(LineEvent& event, const std::string& text, float duration) {
    event.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, text, duration);
}

void SubtitlesDisplay::LateUpdate() {
    FollowHead();

    struct Ended {
        std::string text;
        float duration;
    };
    std::vector<Ended> ended;
    float y = 0.0f;
    // Runs from the back, where Add puts the newest line, so `y` starts at the bottom. Heights of
    // 36, 24 and 12, newest first, give positions 0, 36 and 60.
    for (std::size_t i = _subtitles.size(); i-- > 0;) {
        SubtitleTextBehaviour* line = _subtitles[i].Get();
        if (line == nullptr) continue;
        if (line->Step()) {
            // Text and duration are copied now because the pool may hand this object to another
            // Add before the handlers hear of it.
            ended.push_back({line->Text(), line->duration()});
            // Only emptied here, since erasing would shift the vector under the loop; the erase_if
            // below removes it. A finished line adds no height, so older lines drop in the same
            // frame.
            _subtitles[i] = {};
            Scene::PoolManager::Despawn(&line->sceneObject(), true);
            continue;
        }
        Engine::Transform& placed = line->transform();
        Engine::Vector3 local = placed.localPosition();
        local.y = y;
        placed.SetLocalPosition(local);
        y += line->Height();
    }
    std::erase_if(_subtitles, [](const Engine::Handle<SubtitleTextBehaviour>& line) { return line.Get() == nullptr; });
    DrawBackground(y);

    // Told once the stack is consistent, so a handler may add a line.
    const Engine::Handle<SubtitlesDisplay> self(this);
    // A handler may destroy this display, so the handle is tested before each event and no member
    // is touched after that.
    for (const Ended& line : ended) {
        if (self.Get() == nullptr) return;
        Raise(_lineHidden, line.text, line.duration);
    }
}

void SubtitlesDisplay::DrawBackground(float height) {
    Engine::Renderer* quad = _backgroundQuad.Get();
    if (quad == nullptr) return;
    if (_subtitles.empty()) {
        quad->SetEnabled(false);
        return;
    }
    quad->SetEnabled(true);
    Engine::RectTransform* parent = _textParent.Get();
    if (parent == nullptr) return;
    parent->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
    const float w = parent->rect().width();
    const Engine::Vector3 s = parent->transform().localScale();
    Engine::Transform& quadTransform = quad->transform();
    quadTransform.SetLocalScale({w * s.x, height * s.y, 0.0f});
    // The stack grows upwards from 0, so the quad's centre sits at half its height: 36 units at a
    // scale of 0.002 put it at 0.036.
    quadTransform.SetLocalPosition({parent->transform().localPosition().x, height * s.y * 0.5f, 0.0f});
    if (!_backgroundMaterialPropertyBlock) _backgroundMaterialPropertyBlock.emplace();
    _backgroundMaterialPropertyBlock->SetVector(DimensionsProperty(), Engine::Vector4(w * s.x, height * s.y, 0.0f, 0.0f));
    quad->SetPropertyBlock(*_backgroundMaterialPropertyBlock);
}

void SubtitlesDisplay::FollowHead() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    const Common::ITransform& h = head->Transform();
    Engine::Transform& display = transform();
    const Engine::Vector3 headPosition = h.position();
    const Engine::Vector3 toHead = headPosition - display.position();

    // Facing the head, upright in the head's view but without its roll.
    const Engine::Vector3 r = Horizontal(h.right());
    Engine::Vector3 u = h.up();
    // Removing the part of up that lies along the level right vector takes out the roll. With the
    // head rolled by 90 degrees that vector is almost zero and cannot be projected on, so up is
    // kept.
    if (r.sqrMagnitude() > 1e-8f) u = u - Engine::Vector3::Project(u, r);
    if (toHead.sqrMagnitude() > 1e-12f) display.SetRotation(Engine::Quaternion::LookRotation(toHead, u));

    // Where the panel stands around the head: kept while the view turns within the dead zone.
    const Engine::Vector3 f = Horizontal(h.forward());
    const Engine::Vector3 d = Horizontal(toHead.normalized());
    const float half = _horizontalDeadZoneAngle * 0.5f;
    // The angle runs from straight ahead to where the panel stands now. With the head at yaw 60,
    // the panel at 0 and a zone of 45, -60 is clamped to -22.5 and the panel moves to yaw 37.5.
    _horizontalAngle = Engine::Mathf::Clamp(Engine::Vector3::SignedAngle(-f, d, Engine::Vector3::up()), -half, half);
    const Engine::Vector3 v = Engine::Quaternion::AngleAxis(_horizontalAngle, Engine::Vector3::up()) * f;
    const float scale = _userInfo->Scale();
    display.SetPosition(headPosition + v * (_zOffset * scale) + Engine::Vector3(0.0f, _yOffset * scale, 0.0f));
}

} // namespace Verrin::UI
