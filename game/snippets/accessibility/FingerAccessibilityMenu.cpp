/*
 * Holds which fingers are missing on each hand and the copy table derived from them, both in one
 * FingerFlags object kept by the engine state. Init fills it from the preferences, and the two
 * setters funnel into SetFinger, which checks the limit, updates the flags, stores them and
 * rebuilds the table. Readers get const references to the current values, so the flags and their
 * table must change together.
 */
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"

#include <algorithm>
#include <exception>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "engine/scene/RuntimeInitialize.h"

namespace Snippets {

namespace {
struct FingerFlags {
    FingerAccessibilityMenu::Hand leftHand{};
    FingerAccessibilityMenu::Hand rightHand{};
    // Filled explicitly because zero is a valid source: a zeroed table would make the other
    // fingers copy the thumb.
    FingerAccessibilityMenu::Fallbacks leftFallbacks{-1, -1, -1, -1, -1};
    FingerAccessibilityMenu::Fallbacks rightFallbacks{-1, -1, -1, -1, -1};
};

FingerFlags& FingerFlagsOfRun() { return Engine::EngineState::Get<FingerFlags>(Engine::TeardownRank::Services); }
} // namespace

const FingerAccessibilityMenu::Hand& FingerAccessibilityMenu::LeftHand() noexcept { return FingerFlagsOfRun().leftHand; }
const FingerAccessibilityMenu::Hand& FingerAccessibilityMenu::RightHand() noexcept { return FingerFlagsOfRun().rightHand; }
const FingerAccessibilityMenu::Fallbacks& FingerAccessibilityMenu::LeftFingerFallbacks() noexcept {
    return FingerFlagsOfRun().leftFallbacks;
}
const FingerAccessibilityMenu::Fallbacks& FingerAccessibilityMenu::RightFingerFallbacks() noexcept {
    return FingerFlagsOfRun().rightFallbacks;
}

// This numbering is also the key suffix and the position in Fallbacks, so reordering the cases
// would assign stored flags to other fingers.
bool FingerAccessibilityMenu::Hand::operator[](int index) const noexcept {
    switch (index) {
    case 0: return ThumbMissing;
    case 1: return IndexMissing;
    case 2: return MiddleMissing;
    case 3: return RingMissing;
    case 4: return PinkyMissing;
    default: return false;
    }
}

void FingerAccessibilityMenu::Hand::Set(int index, bool missing) noexcept {
    switch (index) {
    case 0: ThumbMissing = missing; break;
    case 1: IndexMissing = missing; break;
    case 2: MiddleMissing = missing; break;
    case 3: RingMissing = missing; break;
    case 4: PinkyMissing = missing; break;
    default: break;
    }
}

// Counts the thumb too, which is why Init subtracts it before comparing with the limit.
int FingerAccessibilityMenu::Hand::MissingCount() const noexcept {
    int count = 0;
    for (int i = 0; i < FingerCount; ++i) count += (*this)[i] ? 1 : 0;
    return count;
}

// A missing index always copies the middle, so the middle must turn to the ring when the index is
// gone, or the two would copy each other. With up to three of these four missing, each chain ends
// at a present finger: index, middle and ring give {-1, 2, 3, 4, -1}, so 1 leads to 2, 3 and then
// 4.
FingerAccessibilityMenu::Fallbacks FingerAccessibilityMenu::GenerateFallbacks(const Hand& hand) noexcept {
    Fallbacks fallbacks{-1, -1, -1, -1, -1};
    if (hand.IndexMissing) fallbacks[1] = 2;
    if (hand.MiddleMissing) fallbacks[2] = hand.IndexMissing ? 3 : 1;
    if (hand.RingMissing) fallbacks[3] = hand.IndexMissing && hand.MiddleMissing ? 4 : 2;
    if (hand.PinkyMissing) fallbacks[4] = 3;
    return fallbacks;
}

bool FingerAccessibilityMenu::GetBool(const std::string& name, bool defaultValue) {
    // The default passes through the same test as a stored number; 2 reads as true and -1 as
    // false.
    return Engine::Preferences::GetInt(name, defaultValue ? 1 : 0) > 0;
}

void FingerAccessibilityMenu::SetBool(const std::string& name, bool value) {
    Engine::Preferences::SetInt(name, value ? 1 : 0);
}

FingerAccessibilityMenu::Hand FingerAccessibilityMenu::LoadHand(const char* prefix) {
    Hand hand;
    // The key is the prefix followed by the finger number, such as FA_L_2 for the left middle
    // finger.
    for (int i = 0; i < FingerCount; ++i) hand.Set(i, GetBool(prefix + std::to_string(i), false));
    return hand;
}

void FingerAccessibilityMenu::Init() {
    FingerFlagsOfRun().leftHand = LoadHand(LEFT_PREFIX);
    FingerFlagsOfRun().rightHand = LoadHand(RIGHT_PREFIX);
    // Stored by hand or by an older build: more than the limit is kept (clearing stays possible) and
    // the copies still end, but say so.
    for (const Hand* hand : {&FingerFlagsOfRun().leftHand, &FingerFlagsOfRun().rightHand}) {
        // The thumb has no copy and so does not count: five flags set give 4, which still exceeds
        // the limit of 3.
        const int missing = hand->MissingCount() - (hand->ThumbMissing ? 1 : 0);
        if (missing > MAX_MISSING_FINGERS)
            Engine::Log::Warning("FingerAccessibilityMenu: the preferences mark " + std::to_string(missing) +
                                 " fingers of the " + (hand == &FingerFlagsOfRun().leftHand ? "left" : "right") +
                                 " hand missing, more than " + std::to_string(MAX_MISSING_FINGERS) + ".");
    }
    FingerFlagsOfRun().leftFallbacks = GenerateFallbacks(FingerFlagsOfRun().leftHand);
    FingerFlagsOfRun().rightFallbacks = GenerateFallbacks(FingerFlagsOfRun().rightHand);
}

void FingerAccessibilityMenu::SetLeftFinger(int index, bool valueToSet) {
    // The flags, table and prefix must belong to the same hand, since SetFinger cannot tell a
    // mismatch.
    SetFinger(FingerFlagsOfRun().leftHand, FingerFlagsOfRun().leftFallbacks, LEFT_PREFIX, index, valueToSet);
}

void FingerAccessibilityMenu::SetRightFinger(int index, bool valueToSet) {
    SetFinger(FingerFlagsOfRun().rightHand, FingerFlagsOfRun().rightFallbacks, RIGHT_PREFIX, index, valueToSet);
}

void FingerAccessibilityMenu::SetFinger(Hand& hand, Fallbacks& fallbacks, const char* prefix, int index,
                                        bool valueToSet) {
    if (index < 0 || index >= FingerCount) return;
    if (hand[index] == valueToSet) return;
    if (valueToSet) {
        // Counts table entries rather than flags, so a missing thumb takes no place. A full hand
        // has 5 entries of -1; with two fingers copying, 3 remain and a third is accepted, leaving
        // 2, and the next mark is refused.
        const auto withoutCopy = std::count(fallbacks.begin(), fallbacks.end(), -1);
        if (withoutCopy < MAX_MISSING_FINGERS) return;
    }
    hand.Set(index, valueToSet);
    for (int i = 0; i < FingerCount; ++i) SetBool(prefix + std::to_string(i), hand[i]);
    // A failed save is caught here so that the table below is still rebuilt to match the flags
    // already changed in memory.
    try {
        Engine::Preferences::Save();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("FingerAccessibilityMenu: the finger settings were not saved (they stay set "
                                         "for this run): ") +
                             e.what());
    }
    fallbacks = GenerateFallbacks(hand);
}

void FingerAccessibilityMenu::RegisterLoadTimeHooks() {
    // Only registers the callback; the flags keep their current values until the AfterSceneLoad
    // hooks run.
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "FingerAccessibilityMenu.Init",
                                        &FingerAccessibilityMenu::Init);
}

} // namespace Snippets
