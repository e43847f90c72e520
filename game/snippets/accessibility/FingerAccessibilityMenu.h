#pragma once
// The fingers a player lacks, per hand, and which finger each missing one copies. The flags live in the
// key-value preferences under "FA_L_<i>" and "FA_R_<i>" (i = 0 thumb .. 4 pinky; 1 missing, 0 present;
// above 0 reads as missing, an absent key as present): these keys are stored data, keep them.
//
// Copies (the thumb never copies): a missing index copies the middle finger; a missing middle the
// index, or the ring finger when the index is missing too; a missing ring the pinky when index and
// middle are both missing, else the middle; a missing pinky the ring finger. A copy may lead to a
// finger that is missing as well: the applier follows the chain to its present end.
//
// At most three fingers besides the thumb may be missing: marking one is refused once fewer than three
// fingers have no copy (the thumb always among them), the thumb included then; clearing is always
// allowed. Preferences edited by hand that mark four fingers are kept as read (with a warning), so the
// player can clear them; the ring and pinky copying each other still ends. A change writes the hand's
// five keys and saves the preferences at once, so it survives a restart; a save that fails is logged
// and the values stay in memory (the next change saves them).
// Setting a flag to the value it has, or an index outside 0..4, does nothing.
//
// Init runs once after the first scene has loaded (RegisterLoadTimeHooks) and again reads both hands
// from the preferences. The flags read are kept in the engine's state: released, they read as present
// until the next Init. Main thread only.
#include <array>
#include <string>

namespace Snippets {

class FingerAccessibilityMenu {
public:
    FingerAccessibilityMenu() = delete;

    static constexpr const char* KEY_PREFIX = "FA_";
    static constexpr const char* LEFT_PREFIX = "FA_L_";
    static constexpr const char* RIGHT_PREFIX = "FA_R_";
    static constexpr int MAX_MISSING_FINGERS = 3;
    static constexpr int FingerCount = 5;

    // One hand's flags, indexed 0 thumb, 1 index, 2 middle, 3 ring, 4 pinky.
    struct Hand {
        bool ThumbMissing = false;
        bool IndexMissing = false;
        bool MiddleMissing = false;
        bool RingMissing = false;
        bool PinkyMissing = false;

        // False for any other index.
        bool operator[](int index) const noexcept;
        // Does nothing for any other index.
        void Set(int index, bool missing) noexcept;
        int MissingCount() const noexcept;
    };

    // Per finger: the finger it copies, or -1.
    using Fallbacks = std::array<int, FingerCount>;

    static const Hand& LeftHand() noexcept;
    static const Hand& RightHand() noexcept;
    static const Fallbacks& LeftFingerFallbacks() noexcept;
    static const Fallbacks& RightFingerFallbacks() noexcept;

    // Reads both hands from the preferences and derives their copies.
    static void Init();
    static void SetLeftFinger(int index, bool valueToSet);
    static void SetRightFinger(int index, bool valueToSet);

    // A preference integer above 0; `defaultValue` when the key is absent.
    static bool GetBool(const std::string& name, bool defaultValue);
    // Stores 1 or 0 (not saved to disk by itself).
    static void SetBool(const std::string& name, bool value);

    // The copies of one hand's flags.
    static Fallbacks GenerateFallbacks(const Hand& hand) noexcept;

    // Init after the first scene has loaded; the game's bootstrap calls this before booting.
    static void RegisterLoadTimeHooks();

private:
    static void SetFinger(Hand& hand, Fallbacks& fallbacks, const char* prefix, int index, bool valueToSet);
    static Hand LoadHand(const char* prefix);
};

} // namespace Snippets
