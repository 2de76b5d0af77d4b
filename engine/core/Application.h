#pragma once
// Application settings the game can touch: frame rate, multi-touch, quitting, the version text and
// opening a web address. The front end installs how a web address is opened; headless runs log it.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The game's chosen rate, held under the ceiling when one is set.
    static int TargetFrameRate() {
        return _maxFrameRate > 0 && (_targetFrameRate <= 0 || _targetFrameRate > _maxFrameRate)
                   ? _maxFrameRate
                   : _targetFrameRate;
    }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // A ceiling the game's own choice cannot lift (a slow phone's pace on the desktop); 0 for none.
    static int MaxFrameRate() { return _maxFrameRate; }
    static void SetMaxFrameRate(int fps) { _maxFrameRate = fps > 0 ? fps : 0; }
    static bool MultiTouchEnabled() { return _multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    static const std::string& Version();
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static void ResetQuit() { _quitRequested = false; }
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

private:
    static inline int _targetFrameRate = 60;
    static inline int _maxFrameRate = 0;
    static inline bool _multiTouch = true;
    static inline bool _quitRequested = false;
};

}  // namespace engine
