/*
 * Turns shader files into linked OpenGL programs and keeps both for the library's lifetime. Find
 * reads a file once through Load, which parses the "//!" header from the raw text and then expands
 * the includes. Program narrows the wanted keywords to those the shader declares, and Compile
 * builds both stages from the one expanded source, with defines telling them apart. Failures are
 * remembered like successes, so a bad name or keyword set is logged once and gives null from then
 * on. Compiling and deleting programs need a current GL context.
 */
#include "engine/frontend/gl/ShaderLibrary.h"
#include "engine/frontend/gl/ShaderPrologue.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::frontend {
namespace {

// Binary mode keeps the bytes as they are, so a file with CRLF line ends still carries the
// carriage returns. An empty file counts as read and gives an empty string; out is left alone when
// the file cannot be opened.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Expands `#include "file"` lines (paths relative to the shader directory), each file once.
bool ExpandIncludes(const std::filesystem::path& directory, const std::string& source,
                    const std::string& fileName, std::set<std::string>& seen, std::string& out,
                    std::string& error) {
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t");
        // Leading blanks are allowed, but "# include" with a gap is not matched and goes through
        // to the compiler unchanged. A commented-out include starts with a slash and is passed
        // through too.
        if (first != std::string::npos && line.compare(first, 8, "#include") == 0) {
            const auto open = line.find('"', first);
            // Without this test, npos + 1 would wrap to 0 and the search would start again from
            // the beginning of the line.
            const auto close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos) {
                error = fileName + ":" + std::to_string(number) + ": #include needs a quoted file name";
                return false;
            }
            const std::string included = line.substr(open + 1, close - open - 1);
            // The name goes into the set before its text is expanded, so files that include each
            // other end instead of recursing for ever. Names are compared as written: "a.glsl" and
            // "./a.glsl" count as two files.
            if (seen.insert(included).second) {
                std::string text;
                if (!ReadText(directory / included, text)) {
                    error = fileName + ":" + std::to_string(number) + ": cannot read included \"" + included +
                            "\"";
                    return false;
                }
                // An inner failure has already named the innermost file and line, so the error is
                // handed up untouched.
                if (!ExpandIncludes(directory, text, included, seen, out, error)) return false;
            }
            // The include line itself becomes a line break, which also parts the included text
            // from what follows. A repeated include leaves just this empty line.
            out += "\n";
            continue;
        }
        out += line;
        out += "\n";
    }
    return true;
}

// Stops at the first word that is not a number and may leave out partly written; ParseHeader gives
// up on the whole shader in that case.
bool ParseNumbers(std::istringstream& in, int count, Vec4& out) {
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i])) return false;
    return true;
}

// Fills info from the lines that begin with "//!" in the first column, wherever they stand in the
// file. It works on the raw text, so header lines inside included files are not seen. The first
// bad line ends the parse with an error naming file and line, and info is then only partly filled.
bool ParseHeader(ShaderInfo& info, const std::string& raw, std::string& error) {
    std::istringstream lines(raw);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.rfind("//!", 0) != 0) continue;
        std::istringstream in(line.substr(3));
        std::string what;
        in >> what;
        const std::string where = info.file.filename().string() + ":" + std::to_string(number) + ": ";
        if (what == "property") {
            // "//! property Shine float 0.5 if GLOSS" gives the name Shine, 0.5 in value's first
            // component and the keyword GLOSS. The default is required for each type: in "texture
            // if GLOSS" the word "if" is taken as the texture name, and GLOSS then fails the check
            // for "if".
            ShaderProperty p;
            std::string type;
            in >> p.name >> type;
            bool ok = !p.name.empty();
            if (type == "float") {
                p.type = PropertyType::Float;
                ok = ok && ParseNumbers(in, 1, p.value);
            } else if (type == "color") {
                p.type = PropertyType::Color;
                ok = ok && ParseNumbers(in, 4, p.value);
            } else if (type == "vector") {
                p.type = PropertyType::Vector;
                ok = ok && ParseNumbers(in, 4, p.value);
            } else if (type == "texture") {
                p.type = PropertyType::Texture;
                ok = ok && static_cast<bool>(in >> p.texture);
            } else {
                ok = false;
            }
            std::string word;
            // Anything left after the default has to be "if" and a keyword, so "float 0.5 0.7" is
            // refused at 0.7.
            if (ok && in >> word) {
                ok = word == "if" && static_cast<bool>(in >> p.keyword);
            }
            if (!ok) {
                error = where +
                        "a property line reads: //! property NAME float|color|vector|texture DEFAULT [if "
                        "KEYWORD]";
                return false;
            }
            info.properties.push_back(std::move(p));
        } else if (what == "keyword") {
            std::string k;
            while (in >> k) info.keywords.push_back(k);
        } else if (what == "blend") {
            std::string mode;
            in >> mode;
            if (mode == "opaque")
                info.blend = BlendMode::Opaque;
            else if (mode == "alpha")
                info.blend = BlendMode::Alpha;
            else if (mode == "additive")
                info.blend = BlendMode::Additive;
            else {
                error = where + "blend is opaque, alpha or additive";
                return false;
            }
        } else if (what == "cull") {
            std::string mode;
            in >> mode;
            // Only the exact word "off" turns this off; another word, or none, leaves it on. The
            // zwrite line below follows the same rule.
            info.cull = mode != "off";
        } else if (what == "zwrite") {
            std::string mode;
            in >> mode;
            info.zwrite = mode != "off";
        } else if (what == "queue") {
            if (!(in >> info.queue)) {
                error = where + "queue takes a number";
                return false;
            }
        } else {
            error = where + "unknown header \"" + what + "\"";
            return false;
        }
    }
    // Checked after the whole file has been read, so a property may stand above the line that
    // declares its keyword. The "!" is stripped first because keywords are declared without it.
    for (const ShaderProperty& p : info.properties) {
        const std::string k = !p.keyword.empty() && p.keyword[0] == '!' ? p.keyword.substr(1) : p.keyword;
        if (!k.empty() && !info.HasKeyword(k)) {
            error = info.file.filename().string() + ": property " + p.name +
                    " depends on undeclared keyword " + k;
            return false;
        }
    }
    return true;
}

// Returns 0 on failure, with the compiler's message in log and the shader object already deleted.
// On success the caller owns the shader, and log is not touched.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and can be 0 when the driver has no
        // message, so the buffer holds at least one character. Assigning through c_str() then
        // drops the padding after the text.
        std::string message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log = message.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Joins the name and defines into the cache key, such as "Cable|A|C". The order of the defines
// matters, so callers have to pass them in a fixed one.
std::string KeyOf(const std::string& name, const std::vector<std::string>& defines) {
    std::string key = name;
    for (const std::string& d : defines) key += "|" + d;
    return key;
}

}  // namespace

// Picks the dialect with the same switch as Compile; the two have to agree for this to be the line
// that shaders really start with.
const char* ShaderVersionHeader() {
#ifdef PLUGLINE_WEB
    return ShaderPrologue(ShaderDialect::Es300);
#else
    return ShaderPrologue(ShaderDialect::Desktop330);
#endif
}

// With the keyword "!GLOSS" the property is read only while GLOSS is absent from the set. The
// set's std::less<> comparator lets it be searched with a string_view, without building a string.
bool ShaderProperty::ReadIn(const std::set<std::string, std::less<>>& enabled) const {
    if (keyword.empty()) return true;
    if (keyword[0] == '!') return enabled.count(std::string_view(keyword).substr(1)) == 0;
    return enabled.count(keyword) > 0;
}

const ShaderProperty* ShaderInfo::FindProperty(std::string_view n) const {
    for (const ShaderProperty& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

bool ShaderInfo::HasKeyword(std::string_view keyword) const {
    for (const std::string& k : keywords)
        if (k == keyword) return true;
    return false;
}

// The GL context that made the program has to be current here, so a library must be destroyed
// before its context.
ShaderProgram::~ShaderProgram() {
    if (_id) glDeleteProgram(_id);
}

// The answer -1 is cached as well, so asking for a uniform the program lacks costs one GL query in
// total.
GLint ShaderProgram::Location(const std::string& name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_id, name.c_str());
    _locations.emplace(name, location);
    return location;
}

ShaderLibrary::ShaderLibrary(std::filesystem::path directory) : _directory(std::move(directory)) {}
ShaderLibrary::~ShaderLibrary() = default;

// The header is parsed before the includes are expanded, so its error messages carry line numbers
// of the file itself. The "//!" lines stay in the source, where GLSL takes them for plain
// comments. A name may hold folders: "post/Blur" reads post/Blur.glsl under the directory.
std::optional<ShaderInfo> ShaderLibrary::Load(const std::filesystem::path& directory, const std::string& name,
                                              std::string& error) {
    ShaderInfo info;
    info.name = name;
    info.file = directory / (name + ".glsl");
    std::string raw;
    if (!ReadText(info.file, raw)) {
        error = "cannot read shader file " + info.file.string();
        return std::nullopt;
    }
    if (!ParseHeader(info, raw, error)) return std::nullopt;
    std::set<std::string> seen;
    if (!ExpandIncludes(directory, raw, info.file.filename().string(), seen, info.source, error))
        return std::nullopt;
    return info;
}

// The returned pointer stays valid as long as the library: each ShaderInfo has its own allocation
// and is never removed from the map. Since both outcomes are kept, a file changed or added on disk
// after the first request is not noticed.
const ShaderInfo* ShaderLibrary::Find(const std::string& name) {
    auto it = _shaders.find(name);
    if (it != _shaders.end()) return it->second.get();
    if (_missing.count(name)) return nullptr;
    std::string error;
    auto info = Load(_directory, name, error);
    if (!info) {
        Log::Error("render: " + error);
        _missing.insert(name);
        return nullptr;
    }
    auto owned = std::make_unique<ShaderInfo>(std::move(*info));
    const ShaderInfo* raw = owned.get();
    _shaders.emplace(name, std::move(owned));
    return raw;
}

std::vector<std::string> ShaderLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overload does not throw for a missing directory; it yields the end iterator,
    // and the list comes out empty.
    for (auto it = std::filesystem::recursive_directory_iterator(_directory, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".glsl") continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), _directory).replace_extension();
        // generic_string writes forward slashes on every platform, which the "include/" test here
        // and the '/' test in MaterialShaderNames rely on.
        const std::string name = rel.generic_string();
        if (name.rfind("include/", 0) == 0) continue;
        names.push_back(name);
    }
    // Directory iteration has no defined order; sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ShaderLibrary::MaterialShaderNames() const {
    std::vector<std::string> names;
    for (std::string& n : Names())
        if (n.find('/') == std::string::npos) names.push_back(std::move(n));
    return names;
}

// Builds vertex and fragment stages from the same source and links them. Exactly one outcome is
// reported: a program, or a null program with a log that names the file and the step that failed.
// The defines are used as given, without the check against declared keywords that Program makes.
CompileResult ShaderLibrary::Compile(const ShaderInfo& shader, const std::vector<std::string>& defines) {
    CompileResult result;
#ifdef PLUGLINE_WEB
    constexpr ShaderDialect dialect = ShaderDialect::Es300;
#else
    constexpr ShaderDialect dialect = ShaderDialect::Desktop330;
#endif
    std::string log;
    const GLuint vs = CompileStage(
        GL_VERTEX_SHADER, ShaderStageSource(dialect, defines, ShaderStage::Vertex, shader.source), log);
    if (!vs) {
        result.log = shader.file.filename().string() + " (vertex): " + log;
        return result;
    }
    const GLuint fs = CompileStage(
        GL_FRAGMENT_SHADER, ShaderStageSource(dialect, defines, ShaderStage::Fragment, shader.source), log);
    if (!fs) {
        // The vertex stage had already compiled, so it has to be released before leaving.
        glDeleteShader(vs);
        result.log = shader.file.filename().string() + " (fragment): " + log;
        return result;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program goes.
    // Deleting them here covers the linked and the failed case alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        glDeleteProgram(program);
        result.log = shader.file.filename().string() + " (link): " + message.c_str();
        return result;
    }
    result.program = std::make_unique<ShaderProgram>(program);
    return result;
}

// The returned program belongs to the library and is never evicted, so callers may keep the
// pointer but must not delete it. The cache goes by shader name and not by source, so two
// different ShaderInfo objects with one name would share programs.
ShaderProgram* ShaderLibrary::Program(const ShaderInfo& shader,
                                      const std::set<std::string, std::less<>>& keywords) {
    // Walking the shader's own list drops foreign keywords and fixes the order. With A, B, C
    // declared and C, A, Z enabled, the defines are A, C, whatever order the caller added them in.
    std::vector<std::string> defines;
    for (const std::string& k : shader.keywords)
        if (keywords.count(k)) defines.push_back(k);
    const std::string key = KeyOf(shader.name, defines);
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second.get();
    if (_failed.count(key)) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    CompileResult result = Compile(shader, defines);
    if (Log::ConsoleShows(LogLevel::Debug)) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Log::Debug("render: built " + key + " in " + std::to_string(ms) + " ms");
    }
    if (!result.program) {
        Log::Error("render: shader " + shader.name + " does not compile: " + result.log);
        // Only this keyword set is marked as failed; other sets of the same shader are still
        // tried.
        _failed.insert(key);
        return nullptr;
    }
    ShaderProgram* raw = result.program.get();
    _programs.emplace(key, std::move(result.program));
    return raw;
}

}  // namespace engine::frontend
