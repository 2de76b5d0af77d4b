#pragma once
// The game's two ways of running: headless (no window, no audio device) and in a window.
#include "apps/plugline/Options.h"
#include "engine/loop/Engine.h"

namespace plugline {

class ScreenDirector;

engine::EngineOptions MakeEngineOptions(const Options& options);
// Seeds what --show needs, then loads the start scene.
void StartGame(engine::Engine& engine, const Options& options);
// With --show: moves the game towards its screen; true once the screen is up (always true without
// --show). False with a message when the screen never comes up (settleFrames past its limit).
bool ShowStep(ScreenDirector* director, int& settleFrames);
// --ui-dump: one JSON line per visible interface element, on stdout.
void PrintUiDump(engine::World& world);
// Runs frames of the fixed headless step until --frames or a quit; prints a summary line.
int RunHeadlessFrames(engine::Engine& engine, const Options& options);
int RunHeadless(const Options& options);
// Plays --script headless: 0 when every expectation held, 1 at the first that did not, 2 for a script
// that cannot be read.
int RunScript(engine::Engine& engine, const Options& options);
// Leaves at once with `code`: every stored setting is already committed (each write is its own
// transaction), so taking the objects, the content and the window apart (a tenth of a second and more)
// buys nothing. Output is flushed first. Returns only in sanitizer builds, whose checks run at exit.
void ExitNow(int code);
// Opens the window; where it cannot be opened and no screenshot was asked for, runs headless instead.
int RunWindowed(const Options& options);
// In the browser: starts the page's frame loop and returns at once.
int RunWeb(const Options& options);

}  // namespace plugline
