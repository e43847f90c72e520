/*
 * Reads shield settings from a JSON object in two phases. First from_json copies the current
 * values and lets the ShieldFields readers overwrite the copies; then it hands all of them to the
 * setters. An absent field keeps its current value, and a bad one throws before the first setter
 * runs, so a refused object leaves the settings as they were. Asset fields hold keys that are
 * looked up in AssetRegistry, so the assets they name must be loaded beforehand.
 */
#include "game/magic/shield/WildWeaveShieldSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace WildWeave {

namespace {

using nlohmann::json;

// Reads one asset's fields into copies; the asset changes only once every field has read.
class ShieldFields {
public:
    ShieldFields(const json& object, const WildWeaveShieldSettings& settings) : _object(object), _settings(settings) {}

    // Null means that the field is absent. A field that is present with the value null gives a
    // non-null pointer, and the readers rely on that difference.
    const json* Find(const char* field) const {
        const auto it = _object.find(field);
        return it == _object.end() ? nullptr : &*it;
    }

    // Never returns, so the readers go on after a check without an else. Example: a negative fade
    // gives "The shield settings 'name' give _fadeDuration below 0."
    [[noreturn]] void Refuse(const char* field, const std::string& what) const {
        throw Engine::ArgumentException("The shield settings '" + _settings.name() + "' give " + field + " " + what + ".",
                                        field);
    }

    void Float(const char* field, float& value, bool nonNegative = false) const {
        const json* j = Find(field);
        if (j == nullptr) return;
        if (!j->is_number()) Refuse(field, "as no number");
        const double read = j->get<double>();
        // Checked as a double, before the cast: 1e39 is a finite double but lies beyond the float
        // range, where the conversion would be undefined.
        if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max()) Refuse(field, "as no finite number");
        if (nonNegative && read < 0.0) Refuse(field, "below 0");
        value = static_cast<float>(read);
    }

    void Int(const char* field, int32_t& value) const {
        const json* j = Find(field);
        if (j == nullptr) return;
        if (!j->is_number_integer()) Refuse(field, "as no whole number");
        // Unsigned values are compared as unsigned, because a huge one read as int64_t could wrap:
        // 18446744073709551615 would turn into -1 and pass. For the mask this means that -1 is
        // accepted while 4294967295 is refused.
        if (j->is_number_unsigned() ? j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                    : (j->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                       j->get<int64_t>() > std::numeric_limits<int32_t>::max()))
            Refuse(field, "outside the 32-bit range");
        value = static_cast<int32_t>(j->get<int64_t>());
    }

    void Vector(const char* field, Engine::Vector3& value) const {
        const json* j = Find(field);
        if (j == nullptr) return;
        try {
            value = Verrin::Common::DataAssetJson::ReadVector3(*j);
        } catch (const json::exception&) {
            Refuse(field, "as no {\"x\", \"y\", \"z\"}");
        }
        // The value has been overwritten by now, which does no harm to the settings because the
        // caller passes a copy.
        if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) Refuse(field, "as no finite vector");
    }

    // The loaded asset of type T under the field's key; null for null or "".
    template <class T>
    T* Asset(const char* field, T* current, const char* kind) const {
        const json* j = Find(field);
        // Absent and cleared are different outcomes: an absent field returns the current asset,
        // while null or an empty key returns no asset.
        if (j == nullptr) return current;
        if (j->is_null()) return nullptr;
        if (!j->is_string()) Refuse(field, std::string("as no ") + kind + " key");
        const std::string& key = j->get_ref<const std::string&>();
        if (key.empty()) return nullptr;
        T* asset = Verrin::Common::AssetRegistry::Find<T>(key);
        if (asset == nullptr) Refuse(field, std::string("as '") + key + "', which names no loaded " + kind);
        return asset;
    }

    void Template(const char* field, Verrin::Common::Prefab& value) const {
        const json* j = Find(field);
        if (j == nullptr) return;
        // Absence is dealt with above, so a null result here can only mean that the field was
        // cleared, and the template becomes Prefab::Null.
        Engine::ObjectTemplate* made = Asset<Engine::ObjectTemplate>(field, nullptr, "template");
        value = made == nullptr ? Verrin::Common::Prefab::Null : Verrin::Common::Prefab(made);
    }

private:
    // Held by reference, so the JSON object and the settings must both outlive the reader;
    // from_json uses it only as a local.
    const json& _object;
    const WildWeaveShieldSettings& _settings;
};

} // namespace

void from_json(const json& object, WildWeaveShieldSettings& settings) {
    if (!object.is_object()) {
        // Throws the library's own type error, whereas bad fields throw ArgumentException through
        // Refuse. A caller that wants to catch every refusal has to handle both.
        throw json::type_error::create(302, "shield settings must be an object, not " + std::string(object.type_name()),
                                       &object);
    }
    const ShieldFields fields(object, settings);
    Verrin::Common::Prefab shieldPrefab = settings._shieldPrefab;
    Verrin::Common::Prefab hitEffect = settings._hitEffect;
    Verrin::Common::Prefab dissolveEffect = settings._dissolveEffect;
    fields.Template("_shieldPrefab", shieldPrefab);
    fields.Template("_hitEffect", hitEffect);
    fields.Template("_dissolveEffect", dissolveEffect);
    int32_t mask = settings._hitEffectCollisionMask;
    fields.Int("_hitEffectCollisionMask", mask);
    float fade = settings._fadeDuration, distance = settings._distanceInFrontOfHands, angle = settings._rotationalAngle;
    // Only the fade is held to 0 or more. A negative distance is accepted and moves the shield
    // point from the hands back towards the head.
    fields.Float("_fadeDuration", fade, true);
    fields.Float("_distanceInFrontOfHands", distance);
    fields.Float("_rotationalAngle", angle);
    Engine::Vector3 position = settings._positionalVector;
    fields.Vector("_positionalVector", position);
    using Verrin::Audio::AudioAsset;
    AudioAsset* cast = fields.Asset<AudioAsset>("_castAudio", settings._castAudio.Get(), "sound asset");
    AudioAsset* hit = fields.Asset<AudioAsset>("_hitAudio", settings._hitAudio.Get(), "sound asset");
    AudioAsset* breaking = fields.Asset<AudioAsset>("_breakAudio", settings._breakAudio.Get(), "sound asset");
    AudioAsset* stop = fields.Asset<AudioAsset>("_shieldStopAudio", settings._shieldStopAudio.Get(), "sound asset");
    Engine::Ref<Verrin::Input::IHapticAction> shieldHaptics = settings._shieldHaptics;
    Engine::Ref<Verrin::Input::IHapticAction> hitHaptics = settings._hitHaptics;
    // Presence is tested here because the current action is held as the interface and cannot be
    // passed to Asset as the concrete type. Without this test the null passed as current would
    // clear the action whenever the field is absent.
    if (fields.Find("_shieldHaptics") != nullptr) {
        Verrin::Input::IHapticAction* read =
            fields.Asset<Verrin::Input::HapticActionAudioClipSO>("_shieldHaptics", nullptr, "audio-clip haptic action");
        shieldHaptics = read;
    }
    if (fields.Find("_hitHaptics") != nullptr) {
        Verrin::Input::IHapticAction* read = fields.Asset<Verrin::Input::HapticActionSO>("_hitHaptics", nullptr, "haptic action");
        hitHaptics = read;
    }

    // All reading that can be refused is done by this point; a new field belongs above, with its
    // setter below. The effect and its mask share one setter, and since both copies began with the
    // current values, giving just one of them leaves the other unchanged.
    settings.SetShieldPrefab(std::move(shieldPrefab));
    settings.SetHitEffect(std::move(hitEffect), mask);
    settings.SetDissolveEffect(std::move(dissolveEffect));
    settings.SetFadeDuration(fade);
    settings.SetDistanceInFrontOfHands(distance);
    settings.SetRotationalAngle(angle);
    settings.SetPositionalVector(position);
    settings.SetAudio(cast, hit, breaking, stop);
    settings.SetHaptics(std::move(shieldHaptics), std::move(hitHaptics));
}

} // namespace WildWeave
