/*
 * Keeps one process-wide opener for web addresses; OpenURL hands it the address, or logs the
 * address while none is installed.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
}  // namespace

const std::string& Application::Version() {
    static const std::string version = PLUGLINE_VERSION;
    return version;
}

void Application::OpenURL(const std::string& url) {
    // An empty function tests false here, so installing one brings the logging back.
    if (Opener()) {
        Opener()(url);
        return;
    }
    Log::Info("open url: " + url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace engine
