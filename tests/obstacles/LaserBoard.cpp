/*
 * Builds a board for obstacle tests from the shipped content and records the laser events raised
 * on it. The constructor binds the configs, registers a JSON board holding the caller's obstacles,
 * adds the controllers and then instantiates the board, and that order matters because each step
 * uses the one before. After the cable has settled, the segment is started through the same events
 * the level flow uses, either at once or later by the test. Obstacles are powered by linking their
 * connector straight to the source's, with no cable between them.
 */
#include "tests/obstacles/LaserBoard.h"

#include "engine/content/Instantiate.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/cables/AttachementPointsController.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/config/CableConfig.h"
#include "game/config/InputConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/config/TutorialConfig.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace obstacles_test {

namespace {
// Throws when the content holds none or several assets of the type, so a test never runs on an
// arbitrary pick. The pointer is borrowed from the content database.
template <class T>
T* Only(const engine::ContentDatabase& content) {
    const std::vector<T*> all = content.AssetsOfType<T>();
    if (all.size() != 1) throw std::runtime_error("the content should hold exactly one asset of a kind");
    return all.front();
}
}  // namespace

// The handlers capture this and are registered under it, so the recorder must stay at one address
// for its whole life. Each damaged cable and its time are pushed together, so equal indexes in the
// two lists belong to the same event.
LaserEvents::LaserEvents() {
    using game::LaserObstaclesController;
    game::LaserObstaclesControllerEvents::CableDamaged.Add(this, [this](game::CableView* cable) {
        damaged.push_back(cable);
        damagedAt.push_back(engine::Time::TimeSinceStart());
    });
    game::LaserObstaclesControllerEvents::StageFailRequested.Add(
        this, [this] { failAt.push_back(engine::Time::TimeSinceStart()); });
    game::LaserObstaclesControllerEvents::CuttingInProgress.Add(this,
                                                                [this](bool on) { cutting.push_back(on); });
}

// Every event subscribed to in the constructor needs its removal here, or a later raise would call
// into a destroyed recorder.
LaserEvents::~LaserEvents() {
    game::LaserObstaclesControllerEvents::CableDamaged.RemoveObject(this);
    game::LaserObstaclesControllerEvents::StageFailRequested.RemoveObject(this);
    game::LaserObstaclesControllerEvents::CuttingInProgress.RemoveObject(this);
}

// The obstacles text is a list of JSON objects separated by commas, without enclosing brackets or
// a leading comma.
LaserBoard::LaserBoard(const std::string& obstacles, bool start)
    : _test(std::make_unique<testing_support::TestWorld>(engine::build_tree::ContentDir())) {
    engine::ContentDatabase& content = _test->Content();
    engine::Container& container = _test->Container();
    container.Bind<game::CableConfig>(Only<game::CableConfig>(content));
    container.Bind<game::AttachementPointsConfig>(Only<game::AttachementPointsConfig>(content));
    container.Bind<game::InputConfig>(Only<game::InputConfig>(content));
    _palette = Only<game::ElectroColorsConfig>(content);
    container.Bind<game::ElectroColorsConfig>(_palette);
    container.Bind<game::SkinsConfig>(Only<game::SkinsConfig>(content));
    container.Bind<game::TutorialConfig>(Only<game::TutorialConfig>(content));
    _laserConfig = Only<game::LaserObstaclesConfig>(content);
    _poweredConfig = Only<game::PoweredObstaclesConfig>(content);
    container.Bind<game::LaserObstaclesConfig>(_laserConfig);
    container.Bind<game::PoweredObstaclesConfig>(_poweredConfig);
    // A default segments config is used here instead of the shipped one. Ownership moves to the
    // content database, which keeps the bound pointer valid as long as the world lives.
    auto segments = std::make_unique<game::SegmentsConfig>();
    container.Bind<game::SegmentsConfig>(
        static_cast<game::SegmentsConfig*>(content.AddAsset(std::move(segments), "TestSegments")));

    std::string board = R"({
      "name": "LaserBoard",
      "components": [{"type": "SegmentView"}],
      "children": [
        {"name": "Camera", "position": [0, 3.0, -2.3], "rotation": [55, 0, 0], "components": [{"type": "Camera"}]},
        {"template": "props/Floor", "name": "Floor"},
        {"template": "boxes/SourceBox", "name": "Source", "position": [-0.45, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "Red"}}}},
        {"template": "boxes/TargetBox", "name": "Target", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Red"}}}},
        {"template": "cables/ShortCable", "name": "Cable", "position": [-0.55, 0.04, 0.1]})";
    // The comma is added only when something follows, since a trailing comma would make the JSON
    // array invalid.
    if (!obstacles.empty()) board += ",\n" + obstacles;
    board += "]}";
    _test->AddTemplate("boards/LaserBoard", board);

    // The controllers exist before the board is instantiated, so they are already in place when
    // its parts spawn and when the segment events are raised.
    engine::GameObject* controllers = World().CreateObject("Controllers");
    _input = controllers->AddComponent<game::InputController>();
    controllers->AddComponent<game::AttachementPointsController>();
    controllers->AddComponent<game::ElectroColorsController>();
    _reseting = controllers->AddComponent<game::ResetingController>();
    _lasers = controllers->AddComponent<game::LaserObstaclesController>();
    _board = engine::Instantiate("boards/LaserBoard");
    _segment = _board->GetComponent<game::SegmentView>();
    // Lets the cable settle on the floor before anything watches it.
    Frames(30);
    if (start) StartSegment();
}

// Takes the world down while the other members are still alive. The board, segment and controller
// pointers refer into it and must not be used after this.
LaserBoard::~LaserBoard() {
    _test.reset();
}

// Announces the segment's connectors first and the segment itself second, under id 0. Tests that
// passed false for start call this once their own set-up is done.
void LaserBoard::StartSegment() {
    if (_segment)
        game::SegmentsControllerEvents::SegmentConnectorsStarted.Raise(_segment->GetConnectorsInSegment());
    game::SegmentsControllerEvents::SegmentStarted.Raise(_segment, 0);
}

// Paths are relative to the board's root, such as "Source" or "Cable". A wrong path throws with
// its name instead of handing back null.
engine::GameObject& LaserBoard::At(const std::string& path) const {
    engine::Transform* found = _board->GetTransform().Find(path);
    if (!found) throw std::runtime_error("no object " + path + " on the board");
    return found->GetGameObject();
}

game::ElectroColorConnector& LaserBoard::ConnectorOf(const std::string& path) const {
    auto* connector = At(path).GetComponentInChildren<game::ElectroColorConnector>(true);
    if (!connector) throw std::runtime_error("no colour connector beneath " + path);
    return *connector;
}

// Attaches in both directions, since each connector keeps its own side of the link. The source
// puts out Red, so that is the colour offered to the obstacle.
void LaserBoard::Feed(const std::string& powerPath) {
    game::ElectroColorConnector& source = ConnectorOf("Source");
    game::ElectroColorConnector& power = ConnectorOf(powerPath);
    source.AttachConnector(&power);
    power.AttachConnector(&source);
}

// Mirrors Feed and must undo both sides, or one connector would still count the other as attached.
void LaserBoard::Unfeed(const std::string& powerPath) {
    game::ElectroColorConnector& source = ConnectorOf("Source");
    game::ElectroColorConnector& power = ConnectorOf(powerPath);
    source.DetachConnector(&power);
    power.DetachConnector(&source);
}

}  // namespace obstacles_test
