/*
 * Plays keyframe clips as a state machine and writes the sampled values to Transforms and
 * materials. Build runs once, turning state and parameter names into indices and track paths into
 * objects; each Advance then adds scaled time to the current state, takes at most one transition
 * whose conditions hold, and has Apply write the pose. The setters change the parameter values
 * that transitions and state speeds read. The built data points into `states` and shares indices
 * with `parameters`, so neither list may be changed once Build has run.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Clamps outside the keyed range and interpolates linearly inside it. The keys must be in time
// order, which Build checks before it binds a track.
Vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Clips hold a handful of keys: a scan is all it needs.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& next = keys[i];
        // The first key at or after `time` ends the segment. Two keys at the same time therefore
        // make a jump: exactly at that time the earlier one is reached, just after it the later
        // one is the start.
        if (time > next.time) continue;
        const AnimationKey& prev = keys[i - 1];
        const float span = next.time - prev.time;
        // With keys of value 10 at time 1 and 20 at time 3, time 1.5 gives f = 0.25 and a value of
        // 12.5. The test keeps a segment of no length from dividing by zero.
        const float f = span > 0.0f ? (time - prev.time) / span : 1.0f;
        return prev.value + (next.value - prev.value) * f;
    }
    return keys.back().value;
}

// A positive authored length wins; otherwise the clip ends at the latest last key of its tracks.
// Tracks ending at 1.0 and 2.5 give 2.5, and a state without keys gives 0.
float AnimatorState::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    return last;
}

void Animator::Complain(const std::string& message) const {
    Log::Error("Animator on " + GetGameObject().Path() + ": " + message);
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(std::string_view name, AnimatorParameterKind kind) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name && parameters[i].kind == kind) return static_cast<int>(i);
    return -1;
}

// Entered from several places, because game code may set a parameter or call Advance before
// OnCreate has run. The flag makes the later calls return at once, so values already set are not
// put back to their defaults. Bad entries are reported and left out, and the rest still plays.
void Animator::Build() {
    if (_built) return;
    _built = true;
    _values.clear();
    _floats.clear();
    for (const AnimatorParameter& parameter : parameters) {
        // Both lists get an entry for every parameter, whatever its kind, so one index from
        // FindParameter fits `parameters`, `_values` and `_floats` alike. Triggers start unset
        // even if a default is authored.
        _values.push_back(parameter.kind == AnimatorParameterKind::Bool && parameter.defaultValue);
        _floats.push_back(parameter.kind == AnimatorParameterKind::Float ? parameter.defaultFloat : 0.0f);
    }

    // One list per state, empty or not, since Apply looks it up with the index of the current
    // state.
    _bound.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s) {
        const AnimatorState& state = states[s];
        // FindState returns the first match, so a different index means that an earlier state has
        // the same name.
        if (FindState(state.name) != static_cast<int>(s))
            Complain("state \"" + state.name + "\" is defined twice; the first one is used");
        for (const AnimationTrack& track : state.tracks) {
            const std::string where = "state \"" + state.name + "\", track \"" + track.path + "\"";
            // The path is resolved here and not again, so the object must already exist when Build
            // runs.
            Transform* target = GetTransform().Find(track.path);
            if (!target) {
                Complain(where + ": no object at that path; the track is skipped");
                continue;
            }
            if (track.keys.empty()) {
                Complain(where + ": no keys; the track is skipped");
                continue;
            }
            if (!std::is_sorted(
                    track.keys.begin(), track.keys.end(),
                    [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; })) {
                Complain(where + ": keys are not in time order; the track is skipped");
                continue;
            }
            if (track.property == AnimatedProperty::MaterialFloat && track.materialProperty.empty()) {
                Complain(where + ": a material track needs materialProperty; the track is skipped");
                continue;
            }
            // Holds the address of the authored track, not a copy; resizing `states` or a state's
            // `tracks` would leave it dangling.
            _bound[s].push_back({&track, &target->GetGameObject()});
        }
    }

    _transitions.clear();
    for (std::size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& authored = transitions[t];
        const std::string where =
            "transition " + std::to_string(t) + " (\"" + authored.from + "\" -> \"" + authored.to + "\")";
        BoundTransition bound;
        bound.afterClip = authored.afterClip;
        bound.to = FindState(authored.to);
        // -1 stands for "from any state" when the name is empty, but also for a name that was not
        // found; the next test tells the two apart.
        bound.from = authored.from.empty() ? -1 : FindState(authored.from);
        if (bound.to < 0 || (!authored.from.empty() && bound.from < 0)) {
            Complain(where + ": unknown state; the transition is skipped");
            continue;
        }
        bool valid = true;
        for (const AnimatorCondition& condition : authored.conditions) {
            // Bool parameters are looked up before triggers, so a bool wins if both share a name.
            // A float parameter cannot be a condition and is reported as unknown.
            int index = FindParameter(condition.parameter, AnimatorParameterKind::Bool);
            if (index < 0) index = FindParameter(condition.parameter, AnimatorParameterKind::Trigger);
            if (index < 0) {
                Complain(where + ": unknown parameter \"" + condition.parameter +
                         "\"; the transition is skipped");
                valid = false;
                break;
            }
            bound.conditions.emplace_back(index, condition.value);
        }
        // Authored order is kept, and it is the priority: Advance takes the first transition that
        // fits.
        if (valid) _transitions.push_back(std::move(bound));
    }

    if (!defaultState.empty() && FindState(defaultState) < 0)
        Complain("default state \"" + defaultState + "\" does not exist; the first state is used");
}

void Animator::OnCreate() {
    Build();
}

void Animator::OnStart() {
    Build();
    // Advance starts the animator itself if it is called first. Without this test, a later OnStart
    // would throw away the state already playing.
    if (_current >= 0 || states.empty()) return;
    const int first = FindState(defaultState);
    Enter(first >= 0 ? first : 0);
    Apply();
}

void Animator::OnUpdate() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float seconds) {
    Build();
    if (_current < 0) {
        if (states.empty()) return;
        OnStart();
    }
    // The speeds multiply: 0.5 seconds at animator speed 2, state speed 1.5 and a speed parameter
    // of 0.5 add 0.75 to the time. A speed parameter that is not found leaves the state's speed as
    // it is.
    float stateSpeed = states[_current].speed;
    if (!states[_current].speedParameter.empty()) {
        const int index = FindParameter(states[_current].speedParameter, AnimatorParameterKind::Float);
        if (index >= 0) stateSpeed *= _floats[index];
    }
    _time += seconds * speed * stateSpeed;
    for (const BoundTransition& transition : _transitions) {
        // A transition with a source must match the current state. One from any state is passed
        // over if it leads to the current state, as it would otherwise restart that state on every
        // call while its conditions hold; a transition that names the same state as source and
        // target can still restart it.
        if (transition.from >= 0 ? transition.from != _current : transition.to == _current) continue;
        // `_time` is not wrapped for loops, so in a looping state this passes from the end of the
        // first round on.
        if (transition.afterClip && _time < states[_current].Length()) continue;
        if (!ConditionsHold(transition)) continue;
        // Taking the transition uses up the triggers it tested.
        for (const auto& [index, wanted] : transition.conditions)
            if (parameters[index].kind == AnimatorParameterKind::Trigger) _values[index] = false;
        Enter(transition.to);
        // One transition per call: the new state's own transitions are tested in the next one.
        // Time left over past the old clip's end is dropped, as Enter starts from zero.
        break;
    }
    Apply();
}

// All conditions must hold, so a transition without conditions passes at once, or at the clip's
// end if it has afterClip.
bool Animator::ConditionsHold(const BoundTransition& transition) const {
    for (const auto& [index, wanted] : transition.conditions) {
        const bool value = _values[index];
        // A trigger condition asks that the trigger is set and ignores the authored value; a bool
        // must equal it.
        if (parameters[index].kind == AnimatorParameterKind::Trigger ? !value : value != wanted) return false;
    }
    return true;
}

void Animator::Enter(int state) {
    _current = state;
    _time = 0.0f;
    // Lets Apply write the final pose again, even when the same state is entered anew.
    _settled = false;
}

void Animator::Apply() {
    if (_current < 0) return;
    const AnimatorState& state = states[_current];
    float time = _time;
    const float length = state.Length();
    // With length 2, a time of 5 samples at 1, and a time of exactly 2 is back at the start. A
    // looping state of zero length takes the other branch, which also avoids fmod by zero, and is
    // written once.
    if (state.loop && length > 0.0f) {
        time = std::fmod(time, length);
    } else if (time >= length) {
        // A finished clip holds its last pose: write it once, not every frame (each material write
        // costs an upload).
        if (_settled) return;
        _settled = true;
    }
    for (const BoundTrack& bound : _bound[_current]) {
        GameObject* target = bound.target.Get();
        // The object bound in Build may be gone by now; its track is skipped and the others still
        // play.
        if (!target) continue;
        const AnimationTrack& track = *bound.track;
        const Vec3 value = track.Sample(time);
        Transform& transform = target->GetTransform();
        switch (track.property) {
            case AnimatedProperty::Position:
                transform.SetLocalPosition(value);
                break;
            case AnimatedProperty::Rotation:
                // Euler angles are interpolated as numbers, so a key may turn more than half a circle.
                transform.SetLocalRotation(EulerDegrees(value));
                break;
            case AnimatedProperty::Scale:
                transform.SetLocalScale(value);
                break;
            case AnimatedProperty::MaterialFloat:
                // Only x is used, which is where a key read from a plain number puts its value. A
                // missing renderer or material is passed over without a message, and both are
                // looked up on every write.
                if (Renderer* renderer = target->GetComponent<Renderer>())
                    if (Material* material = renderer->GetMaterial(track.materialIndex))
                        material->SetFloat(track.materialProperty, value.x);
                break;
        }
    }
}

const std::string& Animator::CurrentStateName() const {
    // Gives the returned reference something lasting to refer to while no state has been entered.
    static const std::string none;
    return _current >= 0 ? states[_current].name : none;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Makes sure the value lists exist, so a value set before OnCreate is stored and later kept.
    Build();
    const int index = FindParameter(name, AnimatorParameterKind::Bool);
    if (index < 0) {
        // Each unknown name is reported once, since a caller may set it every frame. The list is
        // shared by the three setters, so a name reported by one is not reported again by another.
        if (std::find(_reportedNames.begin(), _reportedNames.end(), name) == _reportedNames.end()) {
            _reportedNames.emplace_back(name);
            Log::Warning("Animator on " + GetGameObject().Path() + " has no bool parameter \"" +
                         std::string(name) + "\"");
        }
        return;
    }
    _values[index] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterKind::Bool);
    // Being const, this cannot call Build; the size test covers a call made before it, which
    // yields false rather than the authored default.
    return index >= 0 && index < static_cast<int>(_values.size()) ? _values[index] : false;
}

void Animator::SetTrigger(std::string_view name) {
    Build();
    const int index = FindParameter(name, AnimatorParameterKind::Trigger);
    if (index < 0) {
        if (std::find(_reportedNames.begin(), _reportedNames.end(), name) == _reportedNames.end()) {
            _reportedNames.emplace_back(name);
            Log::Warning("Animator on " + GetGameObject().Path() + " has no trigger parameter \"" +
                         std::string(name) + "\"");
        }
        return;
    }
    // Stays set until a transition that tests it is taken or ResetTrigger clears it, so it can be
    // set ahead of the state that reacts to it.
    _values[index] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = FindParameter(name, AnimatorParameterKind::Trigger);
    // No Build is needed: before it no trigger can be set. An unknown name is ignored silently.
    if (index >= 0 && index < static_cast<int>(_values.size())) _values[index] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterKind::Trigger);
    return index >= 0 && index < static_cast<int>(_values.size()) && _values[index];
}

void Animator::SetFloat(std::string_view name, float value) {
    Build();
    const int index = FindParameter(name, AnimatorParameterKind::Float);
    if (index < 0) {
        if (std::find(_reportedNames.begin(), _reportedNames.end(), name) == _reportedNames.end()) {
            _reportedNames.emplace_back(name);
            Log::Warning("Animator on " + GetGameObject().Path() + " has no float parameter \"" +
                         std::string(name) + "\"");
        }
        return;
    }
    _floats[index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterKind::Float);
    return index >= 0 && index < static_cast<int>(_floats.size()) ? _floats[index] : 0.0f;
}

// Accepts [0.5, 2] as well as {"time": 0.5, "value": 2}. Each part is read with a context of its
// own, made from its index or its name.
void FieldTraits<AnimationKey>::Read(AnimationKey& out, const nlohmann::json& value, ReadContext& context) {
    const nlohmann::json* time = nullptr;
    const nlohmann::json* number = nullptr;
    ReadContext timeContext = context, valueContext = context;
    if (value.is_array() && value.size() == 2) {
        time = &value[0];
        number = &value[1];
        timeContext = context.At(std::size_t{0});
        valueContext = context.At(std::size_t{1});
    } else if (value.is_object() && value.contains("time") && value.contains("value")) {
        time = &value["time"];
        number = &value["value"];
        timeContext = context.At("time");
        valueContext = context.At("value");
    } else {
        // Must not return: `time` and `number` are still null here and are dereferenced below.
        context.Fail(std::string("expected a key [time, value] or {\"time\", \"value\"}, found ") +
                     detail::KindOf(value));
    }
    out.time = detail::ReadNumber(*time, timeContext);
    // A plain number such as 0.5 becomes (0.5, 0, 0); anything else is read as a vector of three.
    out.value = number->is_number() ? Vec3(detail::ReadNumber(*number, valueContext), 0.0f, 0.0f)
                                    : detail::ReadVector<3>(*number, valueContext);
}

// The bool exists only to run the lambda during static initialization. Statics in one source file
// are initialized from top to bottom, so the enum names are registered before the records below
// that have fields of those types.
static const bool enumNames = [] {
    RegisterEnum<AnimatorParameterKind>("AnimatorParameterKind", {{"Bool", AnimatorParameterKind::Bool},
                                                                  {"Trigger", AnimatorParameterKind::Trigger},
                                                                  {"Float", AnimatorParameterKind::Float}});
    RegisterEnum<AnimatedProperty>("AnimatedProperty", {{"Position", AnimatedProperty::Position},
                                                        {"Rotation", AnimatedProperty::Rotation},
                                                        {"Scale", AnimatedProperty::Scale},
                                                        {"MaterialFloat", AnimatedProperty::MaterialFloat}});
    return true;
}();

// The registered names need not match the members: "default" fills defaultValue, the start value
// of a bool, while a float starts from defaultFloat.
static const auto parameterRegistration = RegisterRecord<AnimatorParameter>("AnimatorParameter")
                                              .Field("name", &AnimatorParameter::name)
                                              .Field("kind", &AnimatorParameter::kind)
                                              .Field("default", &AnimatorParameter::defaultValue)
                                              .Field("defaultFloat", &AnimatorParameter::defaultFloat);

static const auto trackRegistration = RegisterRecord<AnimationTrack>("AnimationTrack")
                                          .Field("path", &AnimationTrack::path)
                                          .Field("property", &AnimationTrack::property)
                                          .Field("materialProperty", &AnimationTrack::materialProperty)
                                          .Field("materialIndex", &AnimationTrack::materialIndex)
                                          .Field("keys", &AnimationTrack::keys);

static const auto stateRegistration = RegisterRecord<AnimatorState>("AnimatorState")
                                          .Field("name", &AnimatorState::name)
                                          .Field("tracks", &AnimatorState::tracks)
                                          .Field("loop", &AnimatorState::loop)
                                          .Field("length", &AnimatorState::length)
                                          .Field("speed", &AnimatorState::speed)
                                          .Field("speedParameter", &AnimatorState::speedParameter);

static const auto conditionRegistration = RegisterRecord<AnimatorCondition>("AnimatorCondition")
                                              .Field("parameter", &AnimatorCondition::parameter)
                                              .Field("value", &AnimatorCondition::value);

static const auto transitionRegistration = RegisterRecord<AnimatorTransition>("AnimatorTransition")
                                               .Field("from", &AnimatorTransition::from)
                                               .Field("to", &AnimatorTransition::to)
                                               .Field("conditions", &AnimatorTransition::conditions)
                                               .Field("afterClip", &AnimatorTransition::afterClip);

// Covers the authored setup. The current state, its time and the parameter values are not
// registered; they come from Build and OnStart.
static const auto registration = RegisterComponent<Animator>("Animator")
                                     .Field("parameters", &Animator::parameters)
                                     .Field("states", &Animator::states)
                                     .Field("transitions", &Animator::transitions)
                                     .Field("defaultState", &Animator::defaultState)
                                     .Field("speed", &Animator::speed);

}  // namespace engine
