/*
 * Builds a playable test board around a TestWorld and records what the cable events report. The
 * CableBoard constructor takes tuning from content and binds it before any template is spawned,
 * then spawns the board, adds the controllers and lets it settle before a segment may start. The
 * position helpers turn plugs and sockets into points for the finger, and DragInto scripts a whole
 * drag from them and plays it. EventLog subscribes to static events under its own address and
 * stores each entry beside its frame number, so a test can check both order and timing.
 */
#include "tests/cables/CableBoard.h"

#include <stdexcept>

#include "engine/content/Instantiate.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialAsset.h"
#include "game/config/TutorialConfig.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/AttachementPointsControllerEvents.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace cables_test {

namespace {
// The path below the board's root: "Cable/Tip0", "Source/Socket".
std::string Label(const engine::GameObject& object) {
    // Cuts after the first slash only, so "Board/Cable/Tip0" becomes "Cable/Tip0". A path without
    // a slash is returned whole.
    const std::string path = object.Path();
    const auto slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string NameOf(const engine::Component* component) {
    return component ? Label(component->GetGameObject()) : "none";
}
// A point by the object that carries it: the plug, or the socket.
std::string NameOf(const game::AttachementPoint* point) {
    // Null is a legal event value and reads as "none", so an announcement with no socket is logged
    // as "Announced none". A non-null point must have a parent.
    return point ? Label(point->GetTransform().Parent()->GetGameObject()) : "none";
}
// Throws on zero assets as well as on several, so callers can use the result without a null check.
template <class T>
T* Only(const engine::ContentDatabase& content) {
    const std::vector<T*> all = content.AssetsOfType<T>();
    if (all.size() != 1) throw std::runtime_error("the content should hold exactly one asset of a kind");
    return all.front();
}
}  // namespace

EventLog::EventLog() {
    using game::InputController;
    // Each handler is registered under `this`, which lets the destructor remove it without keeping
    // the lambda. The lambdas also capture `this`, so the log has to stay at one address.
    game::InputControllerEvents::CableSelected.Add(
        this, [this](game::CableTipView* t) { Add("Selected " + NameOf(t)); });
    game::InputControllerEvents::CablePickedUp.Add(
        this, [this](game::CableTipView* t) { Add("PickedUp " + NameOf(t)); });
    game::InputControllerEvents::CableDeselected.Add(
        this, [this](game::CableTipView* t) { Add("Deselected " + NameOf(t)); });
    game::InputControllerEvents::CableReleased.Add(
        this, [this](game::CableTipView* t) { Add("Released " + NameOf(t)); });
    game::AttachementPointEvents::Attached.Add(
        this, [this](game::AttachementPoint* p) { Add("Attached " + NameOf(p)); });
    game::AttachementPointEvents::Detached.Add(
        this, [this](game::AttachementPoint* p) { Add("Detached " + NameOf(p)); });
    game::AttachementPointsControllerEvents::ClosestAttachementPointChanged.Add(
        this, [this](game::AttachementPoint* p) { Add("Announced " + NameOf(p)); });
    // This event carries two points; only the first, the plug, is named in the entry.
    game::CableTipView::MagnetingFinished.Add(
        this,
        [this](game::AttachementPoint* plug, game::AttachementPoint*) { Add("Magneted " + NameOf(plug)); });
}

EventLog::~EventLog() {
    using game::InputController;
    // The events outlive the log, so each one subscribed to in the constructor needs its line
    // here; a handler left behind would write into a destroyed object.
    game::InputControllerEvents::CableSelected.RemoveObject(this);
    game::InputControllerEvents::CablePickedUp.RemoveObject(this);
    game::InputControllerEvents::CableDeselected.RemoveObject(this);
    game::InputControllerEvents::CableReleased.RemoveObject(this);
    game::AttachementPointEvents::Attached.RemoveObject(this);
    game::AttachementPointEvents::Detached.RemoveObject(this);
    game::AttachementPointsControllerEvents::ClosestAttachementPointChanged.RemoveObject(this);
    game::CableTipView::MagnetingFinished.RemoveObject(this);
}

void EventLog::Add(std::string entry) {
    // The two vectors grow together: frames[i] belongs to entries[i], which FrameOf relies on.
    entries.push_back(std::move(entry));
    frames.push_back(engine::Time::FrameCount());
}

long EventLog::FrameOf(const std::string& entry) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry) return frames[i];
    return -1;
}

std::vector<std::string> EventLog::Only(const std::string& prefix) const {
    std::vector<std::string> out;
    // With a start position of 0, rfind can match only at the beginning, so this is a "starts
    // with" test. An empty prefix returns every entry.
    for (const auto& e : entries)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

int EventLog::Count(const std::string& entry) const {
    int count = 0;
    for (const auto& e : entries) count += e == entry;
    return count;
}

CableBoard::CableBoard(Options options)
    : _test(std::make_unique<testing_support::TestWorld>(engine::build_tree::ContentDir())) {
    engine::ContentDatabase& content = _test->Content();
    engine::Container& container = _test->Container();

    // The shipped tuning of cable play.
    _cableConfig = content.Find<game::CableConfig>("CableConfig");
    _pointsConfig = content.Find<game::AttachementPointsConfig>("AttachementPointsConfig");
    _inputConfig = content.Find<game::InputConfig>("InputConfig");
    // Checked before binding because the accessors and the position helpers dereference these
    // pointers unchecked.
    if (!_cableConfig || !_pointsConfig || !_inputConfig)
        throw std::runtime_error("cable tuning missing in content");
    container.Bind<game::CableConfig>(_cableConfig);
    container.Bind<game::AttachementPointsConfig>(_pointsConfig);
    container.Bind<game::InputConfig>(_inputConfig);

    // The shipped palette and skin tilings. Each colour gets a second cable skin here, marked so that
    // a test can tell which skin a cable wears.
    _palette = Only<game::ElectroColorsConfig>(content);
    _skins = Only<game::SkinsConfig>(content);
    for (game::ElectroColorConfig* color : _palette->colors) {
        auto skin = std::make_unique<engine::MaterialAsset>();
        skin->shader = "Cable";
        skin->floats["_Skin"] = 1.0f;
        // Trimming to one entry first puts the marked skin at index 1 however many the palette
        // held, so its _Skin value of 1 equals its index.
        color->cableSkins.resize(1);
        color->cableSkins.push_back(static_cast<engine::MaterialAsset*>(
            content.AddAsset(std::move(skin), color->Id() + "_TestSkin1")));
    }
    container.Bind<game::ElectroColorsConfig>(_palette);
    container.Bind<game::SkinsConfig>(_skins);

    auto segments = std::make_unique<game::SegmentsConfig>();
    // The raw pointer is taken before ownership moves into the content database; after the move
    // `segments` is null.
    _segments = segments.get();
    content.AddAsset(std::move(segments), "TestSegments");
    container.Bind<game::SegmentsConfig>(_segments);
    // Tutorial texts lie on the shipped boards' floors.
    container.Bind<game::TutorialConfig>(Only<game::TutorialConfig>(content));

    // Added first so that options.board can name one of these templates or a template that uses
    // them.
    for (const auto& [path, json] : options.templates) _test->AddTemplate(path, json);
    _board = engine::Instantiate(options.board);
    // Null when the board's root has no SegmentView. StartSegment allows for that, but Segment()
    // needs it set.
    _segment = _board->GetComponent<game::SegmentView>();
    _camera = _board->GetComponentInChildren<engine::Camera>();
    engine::GameObject* controllers = World().CreateObject("Controllers");
    _input = controllers->AddComponent<game::InputController>();
    _sockets = controllers->AddComponent<game::AttachementPointsController>();
    _colors = controllers->AddComponent<game::ElectroColorsController>();
    _lost = controllers->AddComponent<game::LostCableController>();
    _finger = std::make_unique<engine::ScriptedPointer>(World());
    // Lets the board settle on the floor and runs its first activations.
    Frames(30);
    if (options.start) StartSegment();
}

CableBoard::~CableBoard() {
    // The finger was built on the world that _test owns, so it goes first.
    _finger.reset();
    _test.reset();
}

void CableBoard::StartSegment() {
    // The connectors are announced before the segment itself. Without a segment this step is
    // skipped, yet SegmentStarted is still raised, with null.
    if (_segment)
        game::SegmentsControllerEvents::SegmentConnectorsStarted.Raise(_segment->GetConnectorsInSegment());
    game::SegmentsControllerEvents::SegmentStarted.Raise(_segment, 0);
}

engine::GameObject& CableBoard::At(const std::string& path) const {
    // The path is relative to the board's root. Throwing here lets Get, Tip and Point return
    // references.
    engine::Transform* found = _board->GetTransform().Find(path);
    if (!found) throw std::runtime_error("no object " + path + " on the board");
    return found->GetGameObject();
}

Vec3 CableBoard::FingerFor(const game::AttachementPoint& socket) const {
    // The plug runs ahead of the finger by both offsets, so they are subtracted from the socket's
    // z. If they add up to 0.5, a socket at z = 2 needs the finger at z = 1.5.
    const float ahead = _inputConfig->targetPointForwardOffset + _cableConfig->floorMovementDisplacement;
    const Vec3 s = socket.GetConnectPosition();
    return {s.x, 0.0f, s.z - ahead};
}

Vec3 CableBoard::PressFor(const game::CableTipView& tip) const {
    // A plug at height 0.3 and z = 1 is pressed at height 0.3, z = 0.95; one at height 0.04 is
    // pressed on the floor at z = 0.9. A height of exactly 0.1 counts as the floor.
    const Vec3 plug = tip.attachementPoint->GetConnectPosition();
    // Raised in a box's socket, the plug itself as the camera sees it; on the floor, just in front.
    return plug.y > 0.1f ? plug - Vec3(0, 0, 0.05f) : Floor(plug) - Vec3(0, 0, 0.1f);
}

void CableBoard::DragInto(const game::CableTipView& tip, const game::AttachementPoint& socket, int frames) {
    // These calls only write the script; nothing moves until Play. The hold gives the socket time
    // to be offered before the release.
    _finger->PressAt(*_camera, PressFor(tip))
        .MoveToWorld(*_camera, FingerFor(socket), frames)
        .Hold(0.3f)
        .Release();
    Play();
    // Reads the tuning at call time, so a test that changed magnetingTime still waits long enough;
    // the extra 0.2 seconds leaves room for the colour pass.
    Seconds(_cableConfig->magnetingTime + 0.2f);
}

}  // namespace cables_test
