#pragma once
// The phone's vibration motor as the game uses it: play one pattern of a kind, and ask whether the
// device can vibrate at all. The game reaches it through Haptics::Current(); a LocalHaptics is made on
// first use when nothing else was installed.
#include <deque>
#include <string_view>

namespace game {

// By number, as the phone's haptics layer numbers them.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

std::string_view HapticTypeName(HapticTypes type);

class Haptics {
public:
    virtual ~Haptics() = default;

    // Never null: a LocalHaptics is made on first use when none was installed.
    static Haptics& Current();
    // Installs a haptics layer (owned by the caller); nullptr goes back to the default one.
    static void SetCurrent(Haptics* haptics);

    virtual void Play(HapticTypes type) = 0;
    virtual bool IsSupported() const = 0;
};

// This machine has no motor: every pattern is remembered (the most recent kMaxPlays), and the first
// one says so in the log, so a run shows that the game would have vibrated without a line per pattern.
class LocalHaptics final : public Haptics {
public:
    static constexpr std::size_t kMaxPlays = 256;

    void Play(HapticTypes type) override;
    bool IsSupported() const override { return _supported; }

    // A desktop stands in for a phone that vibrates; tests also play one that cannot.
    void SetSupported(bool supported) { _supported = supported; }
    const std::deque<HapticTypes>& Plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }

private:
    bool _supported = true;
    bool _announced = false;
    std::deque<HapticTypes> _plays;
};

}  // namespace game
