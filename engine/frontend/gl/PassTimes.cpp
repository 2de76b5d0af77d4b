/*
 * Adds up wall and process CPU time for each named stage. A mark charges the time since the mark
 * before it, so marks belong at the end of the work they name; switching the timing on or off
 * empties the table and restarts both clocks.
 */
#include "engine/frontend/gl/PassTimes.h"

#include <epoxy/gl.h>

#include <chrono>
#include <ctime>

namespace engine::frontend {
namespace {

std::vector<PassTimes::Stage>& Table() {
    static std::vector<PassTimes::Stage> stages;
    return stages;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double lastWall = 0.0, lastCpu = 0.0;

}  // namespace

void PassTimes::Enable(bool on) {
    _enabled = on;
    Table().clear();
    lastWall = WallMs();
    lastCpu = CpuMs();
}

const std::vector<PassTimes::Stage>& PassTimes::Stages() {
    return Table();
}

void PassTimes::Record(const char* stage) {
    // Waiting first makes the stage that issued the GL work pay for it, not the next one.
    glFinish();
    const double wall = WallMs(), cpu = CpuMs();
    if (stage) {
        auto& stages = Table();
        auto it = stages.begin();
        while (it != stages.end() && it->name != stage) ++it;
        // A new name starts from zero at the end, so stages stay in the order of their first mark.
        if (it == stages.end()) it = stages.insert(stages.end(), Stage{stage});
        it->wallMs += wall - lastWall;
        it->cpuMs += cpu - lastCpu;
        ++it->count;
    }
    lastWall = wall;
    lastCpu = cpu;
}

}  // namespace engine::frontend
