#include "game/debug/BoardSearch.h"

#include <algorithm>

#include "game/cables/AttachementPoint.h"

namespace game {
namespace {

class Search {
public:
    Search(const BoardModel& model, long maxStates, const ArrangementFilter& accept)
        : _m(model), _maxStates(maxStates), _accept(accept) {
        _a.choice.assign(model.tips.size(), -1);
        _a.occupant.assign(model.sockets.size(), -1);
        // A cable is judged once both its ends are decided: at its last tip in search order.
        _lastTipOfCable.assign(model.cables.size(), -1);
        for (std::size_t t = 0; t < model.tips.size(); ++t)
            _lastTipOfCable[model.tips[t].cableIndex] = static_cast<int>(t);
    }

    SearchOutcome Run() {
        Visit(0);
        _out.states = _states;
        _out.cutShort = !_out.found && _states >= _maxStates;
        return _out;
    }

private:
    // Every combination of switching-source colours, the first that works in this arrangement.
    bool Colourings() {
        const auto& sources = _m.sources;
        std::vector<std::size_t> pick(sources.size(), 0);
        while (true) {
            std::vector<ElectroColorConfig*> shown;
            for (std::size_t s = 0; s < sources.size(); ++s) shown.push_back(sources[s].choices[pick[s]]);
            const auto poured = _m.Pour(_a, shown);
            if (_m.TargetsAchieved(poured) && (_m.beams.empty() || _m.BeamsClear(_a, poured))) {
                ++_out.offered;
                if (_accept(_a, shown)) {
                    _out.found = true;
                    _out.arrangement = _a;
                    _out.shown = shown;
                    return true;
                }
            }
            std::size_t i = 0;
            while (i < sources.size() && ++pick[i] == sources[i].choices.size()) pick[i++] = 0;
            if (i == sources.size()) return false;
        }
    }

    void Visit(std::size_t t) {
        if (_out.found || _states >= _maxStates) return;
        ++_states;
        if (t == _m.tips.size()) {
            // Lengths again: a plug laid on the floor depends on plugs decided after its cable.
            for (std::size_t c = 0; c < _m.cables.size(); ++c)
                if (!_m.CableReaches(_a, static_cast<int>(c))) return;
            Colourings();
            return;
        }
        // Options: stay where it is, then every compatible free socket from the nearest to the plug
        // outwards, then out. The first answer found is the one played: nearest first makes it one of
        // short drags, where each plug goes to a socket beside it rather than across the board past its
        // own cable's other plug (a long drag tows the cable, and whatever lies in the way, along).
        const int current = _m.tips[t].current;
        std::vector<int> options{current};
        const std::size_t first = options.size();
        for (std::size_t s = 0; s < _m.sockets.size(); ++s)
            if (static_cast<int>(s) != current && _m.Compatible(static_cast<int>(t), static_cast<int>(s)))
                options.push_back(static_cast<int>(s));
        const engine::Vec3 at = _m.tips[t].point->GetConnectPosition();
        auto way = [&](int s) {
            const engine::Vec3 to = _m.sockets[s].point->GetConnectPosition();
            return glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(to.x, to.z));
        };
        // A socket another plug sits in now comes after the free ones: taking it would move that plug too.
        auto taken = [&](int s) {
            for (const BoardModel::Tip& tip : _m.tips)
                if (tip.current == s) return true;
            return false;
        };
        std::stable_sort(options.begin() + static_cast<std::ptrdiff_t>(first), options.end(),
                         [&](int a, int b) {
                             const bool takenA = taken(a), takenB = taken(b);
                             return takenA != takenB ? takenB : way(a) < way(b);
                         });
        if (current >= 0) options.push_back(-1);
        for (int option : options) {
            if (option >= 0 && _a.occupant[option] >= 0) continue;
            _a.choice[t] = option;
            if (option >= 0) _a.occupant[option] = static_cast<int>(t);
            const int cable = _m.tips[t].cableIndex;
            if (_lastTipOfCable[cable] != static_cast<int>(t) || _m.CableReaches(_a, cable)) Visit(t + 1);
            if (option >= 0) _a.occupant[option] = -1;
            if (_out.found) return;
        }
        _a.choice[t] = -1;
    }

    const BoardModel& _m;
    long _maxStates;
    const ArrangementFilter& _accept;
    BoardModel::Arrangement _a;
    std::vector<int> _lastTipOfCable;
    long _states = 0;
    SearchOutcome _out;
};

}  // namespace

SearchOutcome SearchBoard(const BoardModel& model, long maxStates, const ArrangementFilter& accept) {
    return Search(model, maxStates, accept).Run();
}

}  // namespace game
