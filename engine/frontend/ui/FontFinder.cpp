#include "engine/frontend/ui/FontFinder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::frontend {

std::vector<std::filesystem::path> KnownCjkFontPaths() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/truetype/arphic/uming.ttc"};
}

namespace {
std::filesystem::path AskFontconfig(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[1024];
    std::string out;
    while (std::fgets(buffer, sizeof(buffer), pipe)) out += buffer;
    pclose(pipe);
    return out;
}
}  // namespace

std::filesystem::path FindCjkFont() {
    std::error_code ec;
    if (const char* env = std::getenv("PLUGLINE_FONT");
        env && *env && std::filesystem::is_regular_file(env, ec))
        return env;
    for (const auto& path : KnownCjkFontPaths())
        if (std::filesystem::is_regular_file(path, ec)) return path;
    // fc-match always answers with something; ask for Chinese coverage so the answer can draw "关卡".
    for (const char* pattern : {"WenQuanYi Micro Hei", ":lang=zh-cn"}) {
        const std::filesystem::path found = AskFontconfig(pattern);
        if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    }
    return {};
}

}  // namespace engine::frontend
