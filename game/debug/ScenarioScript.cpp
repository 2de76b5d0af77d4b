/*
 * Plays a text of steps against a running world: taps, drags and waits go through a scripted
 * pointer, settings are written to the store, and expectations are compared with what the world
 * shows or has stored. Parsing splits every line into words and checks its shape first, so the
 * playing code indexes words and converts numbers without testing them again. Tick then drives the
 * steps: it runs them until one has to take time, and goes on once the pointer is done and the
 * wait is over. The first step that fails ends the script.
 */
#include "game/debug/ScenarioScript.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/config/CableConfig.h"
#include "game/config/InputConfig.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"

namespace game {
namespace {

// Fills `words` and `quoted` side by side, so one index serves both. The flag is what later tells
// the text "12" from the number 12. For example, set name "a b" # note gives three words with the
// flags false, false, true.
bool SplitWords(const std::string& line, ScenarioStep& step, std::string& error) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        // A # opens a remark only where a word could begin: a#b stays one word, and a # between
        // quotes is kept.
        if (line[at] == '#') break;
        std::string word;
        const bool quoted = line[at] == '"';
        if (quoted) {
            ++at;
            while (at < line.size() && line[at] != '"') {
                // A backslash takes the next character as it stands, so \" puts a quote into the
                // word and \n gives just the letter n.
                if (line[at] == '\\' && at + 1 < line.size()) ++at;
                word += line[at++];
            }
            // The loop stops at a closing quote or at the end of the line; only the second brings
            // `at` up to the size.
            if (at >= line.size()) {
                error = "a quote is not closed";
                return false;
            }
            // Steps over the closing quote. The word may be empty here and is still added, so ""
            // counts as a word.
            ++at;
        } else {
            // Only blanks end an unquoted word; a quote or # in its middle is an ordinary
            // character.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
                word += line[at++];
        }
        step.words.push_back(word);
        step.quoted.push_back(quoted);
    }
    return true;
}

// The whole word must be used up, so 1.5 passes and 1.5x does not. An empty word needs its own
// test, because strtod then stops at the start, which is also the end.
bool Number(const std::string& word, double& value) {
    const char* end = word.c_str() + word.size();
    char* stop = nullptr;
    value = std::strtod(word.c_str(), &stop);
    return !word.empty() && stop == end;
}

// from_chars reports a number too large for an int instead of cutting it, so 99999999999 is
// refused here and the later atoi calls only meet values that fit. It takes a leading minus, but
// no plus and no blanks.
bool WholeNumber(const std::string& word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// What a step must look like: the words after its name.
std::string CheckShape(const ScenarioStep& step) {
    const auto& w = step.words;
    // Needs at least one word; Parse skips lines without any before it calls this. An empty result
    // means the shape is right.
    const std::string& verb = w[0];
    double number = 0;
    int whole = 0;
    if (verb == "tap") return w.size() == 2 ? "" : "tap takes one name";
    if (verb == "back") return w.size() == 1 ? "" : "back takes nothing";
    if (verb == "wait")
        return w.size() == 2 && Number(w[1], number) && number >= 0 ? "" : "wait takes seconds";
    if (verb == "drag") {
        // Four words drag by name and six by coordinates, so a name with blanks in it must be
        // quoted to count as one word.
        if (w.size() == 4 && w[2] == "to") return "";
        if (w.size() == 6 && w[3] == "to") {
            for (int i : {1, 2, 4, 5})
                if (!Number(w[i], number)) return "drag X Y to X Y takes numbers";
            return "";
        }
        return "drag takes PLUG to SOCKET, or X Y to X Y";
    }
    if (verb == "set") {
        if (w.size() != 3) return "set takes a key and a value";
        // Quoting picks the type to store: set k "5" passes as a text, set k 5 as a whole number,
        // and set k five is refused.
        return step.quoted[2] || WholeNumber(w[2], whole) ? "" : "set takes a whole number or a \"text\"";
    }
    if (verb == "expect") {
        if (w.size() < 2) return "expect what?";
        const std::string& what = w[1];
        if (what == "stored")
            return w.size() == 4 && (step.quoted[3] || WholeNumber(w[3], whole))
                       ? ""
                       : "expect stored takes a key and a whole number or a \"text\"";
        if (what == "visible") return w.size() == 3 ? "" : "expect visible takes one name";
        if (what == "text") return w.size() == 3 ? "" : "expect text takes one \"text\"";
        if (what == "stage" || what == "board")
            return w.size() == 3 && WholeNumber(w[2], whole) ? "" : "expect " + what + " takes a number";
        return "unknown expectation \"" + what + "\" (stored, visible, text, stage, board)";
    }
    return "unknown step \"" + verb + "\" (tap, back, drag, wait, set, expect)";
}

// Visits a parent before its children and leaves out nothing by itself, hidden objects included;
// callers filter with Shown. The lambda is held in a std::function so that it can call itself.
void Walk(engine::World& world, const std::function<void(engine::GameObject&)>& visit) {
    std::function<void(engine::Transform&)> down = [&](engine::Transform& t) {
        visit(t.GetGameObject());
        for (engine::Transform* child : t.Children()) down(*child);
    };
    for (engine::Transform* root : world.Roots()) down(*root);
}

// Active all the way up and not faded out completely. Whether the camera sees the object, or
// something covers it, plays no part.
bool Shown(const engine::GameObject& object) {
    return object.ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

// By path from a root, else by a path ending or a bare name; a shown one first.
engine::GameObject* FindNamed(engine::World& world, const std::string& name) {
    engine::GameObject* found = nullptr;
    Walk(world, [&](engine::GameObject& object) {
        // Walk cannot be stopped early, so once a shown match is held the remaining visits do
        // nothing.
        if (found && Shown(*found)) return;
        const std::string path = object.Path();
        // The added slash keeps the match to whole names: Menu/Play finds Canvas/Menu/Play, while
        // Play does not find Canvas/Replay or Canvas/AutoPlay.
        const bool matches = object.Name() == name || path == name ||
                             (path.size() > name.size() && path.ends_with("/" + name));
        // The first match is kept even if hidden, and a later one replaces it only when shown. The
        // result is the first shown match, else the first hidden one, else null.
        if (matches && (!found || Shown(object))) found = &object;
    });
    return found;
}

// The floor under a point, where a finger's touch lands on the board.
engine::Vec3 FloorBelow(const engine::Vec3& point) {
    engine::RaycastHit hit;
    const unsigned mask = engine::Layers::Mask({"Ground", "StageFloor"});
    // The ray starts 5 above the point and is 20 long, so it finds floor down to 15 below it. With
    // no hit, the height falls back to 0.
    if (engine::Physics::Raycast(point + engine::Vec3(0, 5, 0), engine::Vec3(0, -1, 0), 20.0f, mask, hit))
        return hit.point;
    return {point.x, 0.0f, point.z};
}

// A held plug is carried ahead of the finger: to bring it over `spot`, the finger stays behind it.
engine::Vec3 FingerPointFor(const engine::Vec3& spot) {
    // Stands in when there is no engine or no InputConfig. InputConfig replaces it, while
    // CableConfig adds to whichever value is held.
    float forward = 0.8f;
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) {
        if (auto* input = engine->SceneContainer().Resolve<InputConfig>())
            forward = input->targetPointForwardOffset;
        if (auto* cable = engine->SceneContainer().Resolve<CableConfig>())
            forward += cable->floorMovementDisplacement;
    }
    // Smaller z is nearer the player. With an offset of 0.8, a socket at z 2 puts the finger at z
    // 1.2.
    return FloorBelow({spot.x, spot.y, spot.z - forward});
}

// Where a plug or socket really is: its connection point when it has one.
engine::Vec3 PlugPosition(const engine::GameObject& object) {
    // The object's own connection point goes before the one its plug refers to; the transform's
    // position is the last resort.
    if (auto* point = object.GetComponent<AttachementPoint>()) return point->GetConnectPosition();
    if (auto* tip = object.GetComponent<CableTipView>(); tip && tip->attachementPoint)
        return tip->attachementPoint->GetConnectPosition();
    return object.GetTransform().Position();
}

// A UI object gives the centre of its rectangle and needs no camera; others are projected through
// the main camera, and without one there is no point to give.
std::optional<engine::Vec2> ScreenPoint(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return rect->ScreenRect().Center();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return engine::ScriptedPointer::ToScreen(*camera, object.GetTransform().Position());
}

}  // namespace

// Steps are appended as lines are read, so after an error `steps` still holds those from the lines
// before it. Blank lines are counted too, which keeps the reported numbers equal to those in an
// editor.
bool ScenarioScript::Parse(const std::string& text, std::vector<ScenarioStep>& steps, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        ScenarioStep step;
        step.line = number;
        step.text = line;
        // Only the copy for messages is trimmed; a remark at the end of the line stays in it.
        while (!step.text.empty() && (step.text.back() == '\r' || step.text.back() == ' '))
            step.text.pop_back();
        std::string why;
        if (!SplitWords(line, step, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (step.words.empty()) continue;
        why = CheckShape(step);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

// Read as binary, so Windows line ends arrive with their \r, which SplitWords treats as a blank.
// Errors get the file name in front of Parse's line number.
bool ScenarioScript::Load(const std::string& file, std::vector<ScenarioStep>& steps, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + file + "\"";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), steps, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

ScenarioScript::ScenarioScript(engine::World& world, std::vector<ScenarioStep> steps, std::FILE* out)
    : _world(world),
      _pointer(std::make_unique<engine::ScriptedPointer>(world)),
      _steps(std::move(steps)),
      _out(out) {}

// Destroying `_pointer` needs the full ScriptedPointer type, which is included here.
ScenarioScript::~ScenarioScript() = default;

// Meant to run once a frame, since each call takes one frame's time off a running wait.
void ScenarioScript::Tick() {
    if (_finished) return;
    // Steps begin once the game scene is up (the loader scene hands over to it after a frame).
    if (!_started) {
        // The 600th call without a StagesController starts the script anyway, so its steps then
        // fail with a message instead of waiting for ever.
        if (!_world.FindFirst<StagesController>() && ++_framesWaited < 600) return;
        _started = true;
    }
    // A gesture must be played out before the next step looks at the world or adds to the pointer.
    if (!_pointer->Done()) return;
    if (_waitLeft > 0.0f) {
        // Unscaled time lets a wait run on while the game's time is slowed or stopped. With 0.02 s
        // frames, a wait of 0.05 ends on the third call.
        _waitLeft -= engine::Time::UnscaledDeltaTime();
        if (_waitLeft > 0.0f) return;
    }
    while (_next < _steps.size() && !_finished) {
        // `_next` moves on before the step runs, so no step is played twice. Steps that return
        // true follow each other within one call.
        if (!Run(_steps[_next++])) return;
    }
    // Not reached in the call that starts a last gesture or wait, because of the return above; the
    // script therefore finishes only after that has played out.
    if (_next >= _steps.size()) _finished = true;
}

// A failed check ends the script through `_finished`, which stops Tick's loop although Run still
// returns true. Flushing each line keeps the log complete up to a crash.
void ScenarioScript::Expect(const ScenarioStep& step, bool ok, const std::string& found) {
    if (ok) {
        ++_passed;
        std::fprintf(_out, "script: line %d: %s: ok\n", step.line, step.text.c_str());
    } else {
        std::fprintf(_out, "script: line %d: %s: FAILED (%s)\n", step.line, step.text.c_str(), found.c_str());
        _failed = true;
        _finished = true;
    }
    std::fflush(_out);
}

// For a step that cannot be carried out at all, such as a tap on a name that is not found.
void ScenarioScript::Fail(const ScenarioStep& step, const std::string& why) {
    std::fprintf(_out, "script: line %d: %s: FAILED (%s)\n", step.line, step.text.c_str(), why.c_str());
    std::fflush(_out);
    _failed = true;
    _finished = true;
}

// Returns true when the next step may follow at once, false when Tick has to wait for the pointer
// or the clock, or when the step failed. Relies on CheckShape having accepted the words.
bool ScenarioScript::Run(const ScenarioStep& step) {
    const auto& w = step.words;
    const std::string& verb = w[0];
    if (verb == "tap") {
        engine::GameObject* object = FindNamed(_world, w[1]);
        std::optional<engine::Vec2> point = object ? ScreenPoint(*object) : std::nullopt;
        if (!object || !point) {
            Fail(step, object ? "it has no place on the screen" : "nothing is named so");
            return false;
        }
        _pointer->Tap(*point).WaitFrames(2);
        return false;
    }
    if (verb == "back") {
        _pointer->KeyTap(engine::KeyCode::Escape).WaitFrames(2);
        return false;
    }
    if (verb == "wait") {
        // Being set is enough to turn the trace on; the variable's value is not read.
        if (std::getenv("PLUGLINE_SCRIPT_TRACE"))
            for (CableTipView* tip : _world.FindAll<CableTipView>())
                if (tip->attachementPoint)
                    std::fprintf(_out, "script: %s at (%.2f %.2f %.2f), %s\n",
                                 tip->GetGameObject().Path().c_str(), PlugPosition(tip->GetGameObject()).x,
                                 PlugPosition(tip->GetGameObject()).y, PlugPosition(tip->GetGameObject()).z,
                                 tip->attachementPoint->IsConnected() ? "plugged in" : "free");
        _waitLeft = std::strtof(w[1].c_str(), nullptr);
        // A wait of 0 does not cost a frame.
        return _waitLeft <= 0.0f;
    }
    if (verb == "drag") {
        if (w.size() == 6) {
            // These are screen points handed straight to the pointer, with no camera or floor
            // involved.
            const engine::Vec2 from(std::strtof(w[1].c_str(), nullptr), std::strtof(w[2].c_str(), nullptr));
            const engine::Vec2 to(std::strtof(w[4].c_str(), nullptr), std::strtof(w[5].c_str(), nullptr));
            _pointer->Press(from).MoveTo(to, 30).HoldFrames(10).Release().WaitFrames(2);
            return false;
        }
        engine::GameObject* plug = FindNamed(_world, w[1]);
        engine::GameObject* socket = FindNamed(_world, w[3]);
        engine::Camera* camera = engine::Camera::Main();
        if (!plug || !socket || !camera) {
            Fail(step, !plug     ? "no plug named \"" + w[1] + "\""
                       : !socket ? "no socket named \"" + w[3] + "\""
                                 : "no camera");
            return false;
        }
        if (std::getenv("PLUGLINE_SCRIPT_TRACE")) {
            const engine::Vec3 a = PlugPosition(*plug), b = PlugPosition(*socket);
            std::fprintf(_out, "script: drag %s (%.2f %.2f %.2f) to %s (%.2f %.2f %.2f)\n",
                         plug->Path().c_str(), a.x, a.y, a.z, socket->Path().c_str(), b.x, b.y, b.z);
        }
        // As a player does: pick the plug up, pull it back toward oneself, across, and push it into the
        // socket from the front. Each part is aimed when it begins, following a camera that moved.
        const engine::Vec3 behind(0.0f, 0.0f, -0.6f);
        // The projection happens when the pointer asks for the target, not here. The lambdas keep
        // plain pointers, so camera, plug and socket must live until the gesture is over.
        auto at = [camera](std::function<engine::Vec3()> world) -> engine::ScriptedPointer::Target {
            return [camera, world] {
                return std::optional(engine::ScriptedPointer::ToScreen(*camera, world()));
            };
        };
        auto press = [plug] { return FloorBelow(PlugPosition(*plug)); };
        auto finger = [socket] { return FingerPointFor(PlugPosition(*socket)); };
        // Measured once, before the press: the plug moves as soon as it is held, so a path worked
        // out from its current place would chase itself. The last leg still asks `finger` anew.
        const engine::Vec3 start = press(), end = finger();
        _pointer->Press(at(press))
            .HoldFrames(2)
            .MoveTo(at([start, behind] { return start + behind; }), 15)
            .MoveTo(at([start, end, behind] {
                        // Crosses in front of both ends. With start z 1 and end z 3 it runs at 0.4
                        // and then pushes forward to 3; with end z 0 it comes down to -0.6 first,
                        // so the last push is still forward by 0.6.
                        return engine::Vec3(end.x, start.y, std::min(start.z, end.z) + behind.z);
                    }),
                    30)
            .MoveTo(at(finger), 20)
            .HoldFrames(20)
            .Release()
            .Wait(0.5f);
        return false;
    }
    engine::StoredSettings& store = engine::StoredSettings::Current();
    if (verb == "set") {
        if (step.quoted[2])
            store.SetString(w[1], w[2]);
        else
            store.SetInt(w[1], std::atoi(w[2].c_str()));
        return true;
    }
    // expect
    const std::string& what = w[1];
    if (what == "stored") {
        // Asked first, so that a default coming back below can only mean a value of the other
        // type.
        if (!store.HasKey(w[2])) {
            Expect(step, false, "nothing is stored under it");
        } else if (step.quoted[3]) {
            // The default is a text no script is expected to store; getting it back means the key
            // holds a number.
            const std::string value = store.GetString(w[2], "\x01");
            Expect(step, value == w[3],
                   value == "\x01" ? "a number is stored" : "\"" + value + "\" is stored");
        } else {
            // INT_MIN plays the same part for a key that holds a text.
            const int value = store.GetInt(w[2], INT_MIN);
            Expect(step, value == std::atoi(w[3].c_str()),
                   value == INT_MIN ? "a text is stored" : std::to_string(value) + " is stored");
        }
    } else if (what == "visible") {
        engine::GameObject* object = FindNamed(_world, w[2]);
        Expect(step, object && Shown(*object), object ? "it is hidden" : "nothing is named so");
    } else if (what == "text") {
        bool seen = false;
        std::string shown;
        Walk(_world, [&](engine::GameObject& object) {
            // After a hit the rest of the walk is skipped, so the list of shown texts is complete
            // only when nothing matched, which is when it gets printed.
            if (seen || !Shown(object)) return;
            std::string text;
            if (auto* label = object.GetComponent<engine::Label>(); label && label->IsActiveAndEnabled()) {
                // A keyed text is looked up in the language table when drawn, which a headless run
                // never does: read what the player would see.
                label->RefreshText();
                text = label->text;
            }
            // When an object has both, the mesh's text replaces the label's.
            if (auto* mesh = object.GetComponent<engine::TextMesh>(); mesh && mesh->IsActiveAndEnabled())
                text = mesh->text;
            if (text.empty()) return;
            // Part of a text is enough, with upper and lower case told apart: Level matches "Level
            // 3", level does not.
            if (text.find(w[2]) != std::string::npos) seen = true;
            // The length is tested before adding, so the list may pass 200 characters by its last
            // text but then stops growing.
            if (shown.size() < 200) shown += (shown.empty() ? "" : ", ") + ("\"" + text + "\"");
        });
        Expect(step, seen, "texts shown: " + (shown.empty() ? std::string("none") : shown));
    } else if (what == "stage" || what == "board") {
        auto* stages = _world.FindFirst<StagesController>();
        auto* segments = _world.FindFirst<SegmentsController>();
        if (!stages || !segments) {
            Expect(step, false, "no stage is loaded");
        } else {
            // Scripts count from one and the ids from zero: expect stage 1 holds while the current
            // stage id is 0.
            const int now =
                what == "stage" ? stages->GetCurrentStageId() + 1 : segments->GetCurrentSegmentId() + 1;
            Expect(step, now == std::atoi(w[2].c_str()), what + " " + std::to_string(now));
        }
    }
    return true;
}

}  // namespace game
