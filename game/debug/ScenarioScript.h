#pragma once
// Scripted scenarios for testers and bug reports (plugline --script FILE). A script is a list of
// steps, one a line; blank lines and lines starting with # are skipped. Names and texts with spaces
// go in double quotes. Steps:
//
//   tap NAME                       tap an interface element (or a scene object) by name or path
//   back                           the back key
//   drag PLUG to SOCKET            drag a plug (object name or path) to a socket and let go
//   drag X Y to X Y                drag between screen points (pixels from the top left)
//   wait SECONDS                   let the game run
//   set KEY VALUE                  store a value: a whole number, or a "text" in quotes
//   expect stored KEY VALUE        the stored value (a number, or a "text")
//   expect visible NAME            an element that is active and not faded out
//   expect text "TEXT"             a label or scene text showing TEXT (part of it is enough)
//   expect stage N                 the stage being played, counted from 1
//   expect board N                 the board of the stage being played, counted from 1
//
// Every expectation prints one line ("ok" or "FAILED" and what was found); the run stops at the first
// failure.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ScriptedPointer;
class World;
}  // namespace engine

namespace game {

struct ScenarioStep {
    int line = 0;
    std::string text;                // the line as written, for messages
    std::vector<std::string> words;  // quotes removed
    std::vector<bool> quoted;        // which words were in quotes
};

class ScenarioScript {
public:
    // Reads a script; false with "line N: ..." in `error` when a line is not a step.
    static bool Parse(const std::string& text, std::vector<ScenarioStep>& steps, std::string& error);
    static bool Load(const std::string& file, std::vector<ScenarioStep>& steps, std::string& error);

    ScenarioScript(engine::World& world, std::vector<ScenarioStep> steps, std::FILE* out = stdout);
    ~ScenarioScript();
    ScenarioScript(const ScenarioScript&) = delete;
    ScenarioScript& operator=(const ScenarioScript&) = delete;

    // Once per frame, before the frame runs.
    void Tick();
    bool Finished() const { return _finished; }
    bool Failed() const { return _failed; }
    int Passed() const { return _passed; }

private:
    // Runs the step; false when it needs frames before the next one starts.
    bool Run(const ScenarioStep& step);
    void Expect(const ScenarioStep& step, bool ok, const std::string& found);
    void Fail(const ScenarioStep& step, const std::string& why);

    engine::World& _world;
    std::unique_ptr<engine::ScriptedPointer> _pointer;
    std::vector<ScenarioStep> _steps;
    std::FILE* _out;
    std::size_t _next = 0;
    float _waitLeft = 0.0f;
    bool _started = false;
    int _framesWaited = 0;
    bool _finished = false;
    bool _failed = false;
    int _passed = 0;
};

}  // namespace game
