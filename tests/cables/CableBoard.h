#pragma once
// The test board played headless: the shipped cable, socket and touch tuning, a small palette and the
// rest of the configuration built here, the three controllers of cable play and the colour pass, a
// board spawned from content, and a scripted finger that touches it through the board's camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/AttachementPointsController.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/cables/InputController.h"
#include "game/cables/LostCableController.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/colors/ElectroColorsController.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/config/CableConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/InputConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/levels/SegmentView.h"
#include "tests/support/TestWorld.h"

namespace cables_test {

using engine::Vec3;

// Everything an event carried, in order, for the events of cable play.
struct EventLog {
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // "Selected Tip0", "Attached Socket", ...: the plug's or the socket's object name (a point is
    // named by its parent), with the frame each was raised in.
    std::vector<std::string> entries;
    std::vector<long> frames;
    int Count(const std::string& entry) const;
    // The frame of the first such entry, or -1.
    long FrameOf(const std::string& entry) const;
    // The entries that begin with `prefix`, in order.
    std::vector<std::string> Only(const std::string& prefix) const;
    void Clear() {
        entries.clear();
        frames.clear();
    }

private:
    void Add(std::string entry);
};

class CableBoard {
public:
    struct Options {
        std::string board = "boards/TestBoard";
        // Started as the running segment once it has settled.
        bool start = true;
        // Templates written here (path, JSON text), added before the board spawns.
        std::vector<std::pair<std::string, std::string>> templates;
    };
    CableBoard() : CableBoard(Options{}) {}
    explicit CableBoard(Options options);
    ~CableBoard();

    testing_support::TestWorld& Test() { return *_test; }
    engine::World& World() { return _test->World(); }
    engine::GameObject& Board() const { return *_board; }
    game::SegmentView& Segment() const { return *_segment; }
    engine::Camera& Camera() const { return *_camera; }
    game::InputController& Input() const { return *_input; }
    game::AttachementPointsController& Sockets() const { return *_sockets; }
    game::LostCableController& LostCables() const { return *_lost; }
    engine::ScriptedPointer& Finger() { return *_finger; }

    game::CableConfig& CableTuning() const { return *_cableConfig; }
    game::AttachementPointsConfig& SocketTuning() const { return *_pointsConfig; }
    game::InputConfig& TouchTuning() const { return *_inputConfig; }
    game::ElectroColorsConfig& Palette() const { return *_palette; }
    game::ElectroColorConfig* Color(const std::string& id) const { return _palette->GetColorById(id); }
    game::SkinsConfig& Skins() const { return *_skins; }

    // Raises the segment start the level flow raises.
    void StartSegment();

    engine::GameObject& At(const std::string& path) const;
    template <class T>
    T& Get(const std::string& path) const {
        T* component = At(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    game::CableTipView& Tip(const std::string& path) const { return Get<game::CableTipView>(path); }
    game::AttachementPoint& Point(const std::string& path) const { return Get<game::AttachementPoint>(path); }

    // The floor point under a world point (the floor's top is y = 0).
    static Vec3 Floor(const Vec3& p) { return {p.x, 0.0f, p.z}; }
    // Where the finger rests on the floor so that the dragged plug is offered `socket`: the plug's goal
    // over a floor is that far ahead of and above the finger.
    Vec3 FingerFor(const game::AttachementPoint& socket) const;
    // Where a press selects this plug with nothing else nearer: on the floor just in front of it, or
    // on the plug itself (as the camera sees it) when it sits raised in a socket.
    Vec3 PressFor(const game::CableTipView& tip) const;

    // Presses near the plug, drags over `frames` to the socket, waits there, releases and waits for
    // the magnet and the colour pass.
    void DragInto(const game::CableTipView& tip, const game::AttachementPoint& socket, int frames = 30);

    void Frames(int count) { _test->Frames(count); }
    void Seconds(float seconds) { _test->Seconds(seconds); }
    // Plays the finger's script to its end.
    int Play() { return _finger->RunToEnd(World()); }

private:
    std::unique_ptr<testing_support::TestWorld> _test;
    game::CableConfig* _cableConfig = nullptr;
    game::AttachementPointsConfig* _pointsConfig = nullptr;
    game::InputConfig* _inputConfig = nullptr;
    game::ElectroColorsConfig* _palette = nullptr;
    game::SkinsConfig* _skins = nullptr;
    game::SegmentsConfig* _segments = nullptr;
    engine::GameObject* _board = nullptr;
    game::SegmentView* _segment = nullptr;
    engine::Camera* _camera = nullptr;
    game::InputController* _input = nullptr;
    game::AttachementPointsController* _sockets = nullptr;
    game::ElectroColorsController* _colors = nullptr;
    game::LostCableController* _lost = nullptr;
    std::unique_ptr<engine::ScriptedPointer> _finger;
};

}  // namespace cables_test
