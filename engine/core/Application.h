#pragma once
// Application settings the game can touch: frame rate, multi-touch, quitting, the version text and
// opening a web address. The front end installs how a web address is opened; headless runs log it.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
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
    static inline bool _multiTouch = true;
    static inline bool _quitRequested = false;
};

}  // namespace engine
