#pragma once
// Where a frame's time goes, stage by stage, for the benchmarks. Off by default (a mark is then one
// test); when on, each mark waits for the GL to finish its work (which slows the frame a little) and
// adds the wall and process CPU time since the previous mark to the named stage.
#include <string>
#include <vector>

namespace engine::frontend {

class PassTimes {
public:
    struct Stage {
        std::string name;
        double wallMs = 0.0, cpuMs = 0.0;  // totals
        int count = 0;
    };
    static void Enable(bool on);
    static bool Enabled() { return _enabled; }
    // Counts the time since the previous mark to `stage`; null only restarts the clock.
    static void Mark(const char* stage) {
        if (_enabled) Record(stage);
    }
    static const std::vector<Stage>& Stages();

private:
    static void Record(const char* stage);
    static inline bool _enabled = false;
};

}  // namespace engine::frontend
