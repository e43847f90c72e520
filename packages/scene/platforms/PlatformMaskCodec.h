/*
 * Decodes a platform mask from JSON, stopping at the first error. The codec's reader walks the
 * object's members and hands the platform value to ReadPlatforms, which looks names up in a fixed
 * table. Failures are reported to the decode context and passed up as an empty optional, so a
 * partly read mask never gets out. Scopes around members and list elements tell the context which
 * one is being read.
 */
#pragma once
// PlatformMask in scene and template files: {"Type": "Include" | "Exclude", "Platforms": ...}, where
// the platforms are a list of platform and group names ("Quest2", "PCVR", ...; their bits are joined),
// "Everything" (every bit, the unknown platform included) or the mask as a number. A member left out
// keeps the mask's default (Exclude, no platform: every platform).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/data/FieldCodec.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Detail {
// Built on the first call and shared afterwards. A new enumerator needs an entry here before files
// can use its name.
inline const std::vector<std::pair<std::string, Platform>>& PlatformNames() {
    static const std::vector<std::pair<std::string, Platform>> names = {
        {"Quest1", Platform::Quest1}, {"QuestLink", Platform::QuestLink}, {"SteamVR", Platform::SteamVR},
        {"PSVR1", Platform::PSVR1}, {"Quest2", Platform::Quest2}, {"QuestPro", Platform::QuestPro},
        {"PSVR2", Platform::PSVR2}, {"SteamScreenMode", Platform::SteamScreenMode},
        {"PS5ScreenMode", Platform::PS5ScreenMode}, {"QuestLinkScreenMode", Platform::QuestLinkScreenMode},
        {"iOSScreenMode", Platform::iOSScreenMode}, {"AndroidScreenMode", Platform::AndroidScreenMode},
        {"PCVR", Platform::PCVR}, {"MetaStore", Platform::MetaStore}, {"PlayStationVR", Platform::PlayStationVR},
        {"Steam", Platform::Steam}, {"Quest", Platform::Quest}, {"PlayStation", Platform::PlayStation},
        {"ScreenMode", Platform::ScreenMode}, {"VR", Platform::VR}, {"PCVRAndPSVR", Platform::PCVRAndPSVR},
        {"PC", Platform::PC}, {"Android", Platform::Android}, {"iOS", Platform::iOS},
        {"MobileScreenMode", Platform::MobileScreenMode}, {"Mobile", Platform::Mobile}, {"Console", Platform::Console}};
    return names;
}

// Returns an empty optional after an error. For example, ["Quest2", "PCVR"] gives 16 | (2 | 4) =
// 22.
inline std::optional<Platform> ReadPlatforms(const nlohmann::json& json, Engine::DecodeContext& ctx) {
    // Inverting 0 sets all 32 bits, so every platform value lies within the result, including bits
    // that have no name.
    if (json.is_string() && json.get_ref<const std::string&>() == "Everything") return ~static_cast<Platform>(0);
    if (json.is_number_integer()) {
        // The bounds are those of the enum's underlying type. Bits are not checked against the
        // named platforms, and -1 gives the same mask as "Everything".
        auto value = Engine::Detail::ReadInteger(json, ctx, INT32_MIN, INT32_MAX);
        if (!value) return std::nullopt;
        return static_cast<Platform>(*value);
    }
    // A single name outside a list, such as "Quest2", also ends up here and is rejected.
    if (!json.is_array()) {
        ctx.Error("expected a list of platform names, \"Everything\" or a number");
        return std::nullopt;
    }
    // An empty list keeps this 0, which is a valid result and not an error.
    Platform joined = static_cast<Platform>(0);
    for (std::size_t i = 0; i < json.size(); ++i) {
        Engine::DecodeContext::ElementScope scope(ctx, i);
        const nlohmann::json& item = json[i];
        bool found = false;
        if (item.is_string())
            for (const auto& [name, platform] : PlatformNames())
                if (name == item.get_ref<const std::string&>()) {
                    // Joining with OR makes repeated or overlapping names harmless: "Quest2" adds
                    // nothing after "MetaStore".
                    joined = joined | platform;
                    found = true;
                }
        // One bad item rejects the whole list, rather than giving a mask with fewer platforms than
        // the file asked for.
        if (!found) {
            ctx.Error(item.is_string() ? "'" + item.get<std::string>() + "' is not a platform" : "expected a platform name");
            return std::nullopt;
        }
    }
    return joined;
}
} // namespace Verrin::WildWeave::Detail

// Specializes the engine's codec lookup for PlatformMask; code that decodes such a field has to
// include this header.
template <>
struct Engine::CodecOf<Verrin::WildWeave::PlatformMask> {
    static ValueCodec<Verrin::WildWeave::PlatformMask> Make() {
        using Verrin::WildWeave::PlatformMask;
        return Codecs::FromReader<PlatformMask>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<PlatformMask> {
            if (!json.is_object()) {
                ctx.Error("expected {\"Type\": \"Include\" or \"Exclude\", \"Platforms\": [...]}");
                return std::nullopt;
            }
            // Starts from the defaults, so {"Type": "Include"} alone lists no platform and then
            // includes only the unknown platform 0.
            PlatformMask mask;
            for (const auto& [key, value] : json.items()) {
                DecodeContext::MemberScope scope(ctx, key);
                if (key == "Type") {
                    // A value that is not a string becomes text matching neither name, so it
                    // shares the error below.
                    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
                    if (text != "Include" && text != "Exclude") {
                        ctx.Error("expected \"Include\" or \"Exclude\"");
                        return std::nullopt;
                    }
                    mask.Type = text == "Include" ? PlatformMask::IncludeExclude::Include : PlatformMask::IncludeExclude::Exclude;
                } else if (key == "Platforms") {
                    auto platforms = Verrin::WildWeave::Detail::ReadPlatforms(value, ctx);
                    if (!platforms) return std::nullopt;
                    mask.Platforms = *platforms;
                } else {
                    // Unknown keys fail because a misspelt "Platforms" would otherwise leave the
                    // default mask, which applies everywhere.
                    ctx.Error("not a member of a platform mask (Type, Platforms)");
                    return std::nullopt;
                }
            }
            return mask;
        });
    }
};
