#pragma once
// A small state machine that plays authored clips on the objects below it. Game code only sets
// parameters (bools, triggers and floats); the authored transitions decide which state plays, and a
// state may take its playback speed from a float parameter (`speedParameter`). A state's clip
// is a set of tracks, each keying the local position, rotation (Euler degrees) or scale of one object,
// or a float of one renderer's own material, on a path below the animator ("" is its own object).
// Keys are joined by straight lines and held flat past both ends; a state change is a cut (no blend).
// A clip that does not loop writes its last pose once and then leaves the objects alone.
//
//   { "type": "Animator", "defaultState": "Closed",
//     "parameters": [{"name": "Open", "kind": "Trigger"}],
//     "states": [
//       {"name": "Closed"},
//       {"name": "Open", "tracks": [{"path": "Lid", "property": "Rotation", "keys": [[0, [0,0,0]], [0.4,
//       [-80,0,0]]]}]}],
//     "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}] }
//
// Each frame: the state's time advances, then the first transition whose conditions hold is taken
// (at most one per frame; "from": "" means from any other state), then the current state is sampled.
// A trigger stays set until a transition that tests it is taken, so one SetTrigger gives one change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

enum class AnimatorParameterKind { Bool, Trigger, Float };
enum class AnimatedProperty { Position, Rotation, Scale, MaterialFloat };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool defaultValue = false;
    float defaultFloat = 0.0f;  // Float only
};

// Read as [time, value] or {"time": t, "value": v}; the value is a number (material floats) or a
// list of three numbers.
struct AnimationKey {
    float time = 0.0f;
    Vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::string materialProperty;  // MaterialFloat only
    int materialIndex = 0;
    std::vector<AnimationKey> keys;  // in time order

    // The track's value at `time` (for MaterialFloat the float is in x).
    Vec3 Sample(float time) const;
};

struct AnimatorState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    float length = 0.0f;  // 0: the time of the last key of any track
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies `speed`; "" for none

    float Length() const;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // bools must equal it; triggers must be set
};

struct AnimatorTransition {
    std::string from;  // "" = any state but the target
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool afterClip = false;  // only once the state has played its length
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" = the first state
    float speed = 1.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Unknown names (or the wrong kind) are reported once per name and otherwise ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Advances by `seconds`, takes at most one transition and applies the current state's clip.
    void Advance(float seconds);

    // "" before the first state is entered.
    const std::string& CurrentStateName() const;
    float StateTime() const { return _time; }

private:
    struct BoundTrack {
        const AnimationTrack* track = nullptr;
        Ref<GameObject> target;
    };
    struct BoundTransition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<std::pair<int, bool>> conditions;  // parameter index, wanted bool
        bool afterClip = false;
    };

    void Build();
    int FindParameter(std::string_view name, AnimatorParameterKind kind) const;
    int FindState(std::string_view name) const;
    bool ConditionsHold(const BoundTransition& transition) const;
    void Enter(int state);
    void Apply();
    void Complain(const std::string& message) const;

    bool _built = false;
    std::vector<bool> _values;                    // one per parameter: the bool, or "trigger set"
    std::vector<float> _floats;                   // one per parameter: the float (Float only)
    std::vector<std::vector<BoundTrack>> _bound;  // per state
    std::vector<BoundTransition> _transitions;
    int _current = -1;
    float _time = 0.0f;
    bool _settled = false;  // the current one-shot clip's last pose has been written
    mutable std::vector<std::string> _reportedNames;
};

template <>
struct FieldTraits<AnimationKey> {
    static void Read(AnimationKey& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
