#pragma once
// A board with lasers played headless through the real physics: the shipped cable, colour, laser
// and powered-machine tuning, the controllers of cable play, colours, restarts and lasers, and a
// board written inline (a source, a target, a short cable lying along X at z 0.1, and whatever
// obstacles a test adds). Events of the lasers are recorded with the time they were raised.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/cables/CableView.h"
#include "game/cables/InputController.h"
#include "game/cables/ResetingController.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorsController.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/LaserObstaclesConfig.h"
#include "game/config/PoweredObstaclesConfig.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserObstaclesController.h"
#include "tests/support/TestWorld.h"

namespace obstacles_test {

using engine::Vec3;

struct LaserEvents {
    LaserEvents();
    ~LaserEvents();
    LaserEvents(const LaserEvents&) = delete;
    LaserEvents& operator=(const LaserEvents&) = delete;

    std::vector<game::CableView*> damaged;
    std::vector<double> damagedAt;
    std::vector<double> failAt;
    std::vector<bool> cutting;  // CuttingInProgress payloads, in order
};

class LaserBoard {
public:
    // `obstacles`: JSON children added to the board (comma-separated objects).
    explicit LaserBoard(const std::string& obstacles, bool start = true);
    ~LaserBoard();

    testing_support::TestWorld& Test() { return *_test; }
    engine::World& World() { return _test->World(); }
    game::SegmentView& Segment() const { return *_segment; }
    game::CableView& Cable() const { return Get<game::CableView>("Cable"); }
    game::LaserObstaclesController& Lasers() const { return *_lasers; }
    game::InputController& Input() const { return *_input; }
    game::ResetingController& Reseting() const { return *_reseting; }
    game::LaserObstaclesConfig& LaserTuning() const { return *_laserConfig; }
    game::PoweredObstaclesConfig& PowerTuning() const { return *_poweredConfig; }
    game::ElectroColorConfig* Color(const std::string& id) const { return _palette->GetColorById(id); }
    const game::ElectroColorsConfig& Palette() const { return *_palette; }

    void StartSegment();
    engine::GameObject& At(const std::string& path) const;
    template <class T>
    T& Get(const std::string& path) const {
        T* component = At(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    // The colour connector beneath a board child ("Source", "Blocker/Power").
    game::ElectroColorConnector& ConnectorOf(const std::string& path) const;
    // Links the board's source to a power input both ways, as a cable plugged into both does.
    void Feed(const std::string& powerPath);
    void Unfeed(const std::string& powerPath);

    void Frames(int count) { _test->Frames(count); }
    void Seconds(float seconds) { _test->Seconds(seconds); }
    template <class F>
    bool RunUntil(F condition, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

private:
    std::unique_ptr<testing_support::TestWorld> _test;
    game::ElectroColorsConfig* _palette = nullptr;
    game::LaserObstaclesConfig* _laserConfig = nullptr;
    game::PoweredObstaclesConfig* _poweredConfig = nullptr;
    engine::GameObject* _board = nullptr;
    game::SegmentView* _segment = nullptr;
    game::LaserObstaclesController* _lasers = nullptr;
    game::InputController* _input = nullptr;
    game::ResetingController* _reseting = nullptr;
};

}  // namespace obstacles_test
