#pragma once
// --show SCREEN: the game brings itself to one of its screens after start, the way a player gets
// there (the start button, the level bot winning a stage, the shop and settings buttons), so that
// screenshots and the interface dump can be taken of every screen. Such a run keeps its stored
// settings in memory: it never touches the player's progress.
#include <memory>
#include <string>

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace game {
class AutoPlayer;
}

namespace plugline {

bool IsShowScreen(const std::string& name);
std::string ShowScreenNames();

// Stored values the screen needs before the game scene loads (a returning player on stage 2, the
// first neon set's signs lit for the set reveal).
void SeedShowScreen(const std::string& screen, engine::Engine& engine);

class ScreenDirector {
public:
    ScreenDirector(engine::World& world, std::string screen);
    ~ScreenDirector();
    // Once per frame, before the frame runs.
    void Tick();
    // The screen is up and has settled.
    bool Ready() const { return _ready; }
    // The level bot that plays the way to the screen lost: the screen will not come up.
    bool Failed() const;

private:
    bool WindowShown(const std::string& name) const;
    void ReadyAfter(float seconds);

    engine::World& _world;
    std::string _screen;
    int _step = 0;
    double _readyAt = -1.0;
    bool _ready = false;
    std::unique_ptr<game::AutoPlayer> _bot;
};

}  // namespace plugline
