#pragma once
// Everything a segment restart puts back the way it was implements this (cables, sockets, movers,
// lasers, powered obstacles). The restart controller finds them beneath the running segment.
namespace game {

class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void ResetObject() = 0;
};

}  // namespace game
