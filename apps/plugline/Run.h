#pragma once
// The game's two ways of running: headless (no window, no audio device) and in a window.
#include "apps/plugline/Options.h"
#include "engine/loop/Engine.h"

namespace plugline {

engine::EngineOptions MakeEngineOptions(const Options& options);
// Runs frames of the fixed headless step until --frames or a quit; prints a summary line.
int RunHeadlessFrames(engine::Engine& engine, const Options& options);
int RunHeadless(const Options& options);
// Plays --script headless: 0 when every expectation held, 1 at the first that did not, 2 for a script
// that cannot be read.
int RunScript(engine::Engine& engine, const Options& options);
// Opens the window; where it cannot be opened and no screenshot was asked for, runs headless instead.
int RunWindowed(const Options& options);

}  // namespace plugline
