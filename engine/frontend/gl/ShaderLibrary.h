#pragma once
// Shader files from content/shaders: their declared material inputs (the `//!` header), and compiled
// programs, one per set of enabled keywords, made on first use. See content/shaders/README.md.
#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Types.h"

namespace engine::frontend {

enum class PropertyType { Float, Color, Vector, Texture };
enum class BlendMode { Opaque, Alpha, Additive };

struct ShaderProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vec4 value{0.0f};     // default for float (x), colour and vector
    std::string texture;  // default texture
    std::string keyword;  // only read when this keyword is on ("!" prefix: only when it is off)
    bool ReadIn(const std::set<std::string, std::less<>>& enabled) const;
};

struct ShaderInfo {
    std::string name;
    std::filesystem::path file;
    std::string source;  // with includes expanded
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;
    BlendMode blend = BlendMode::Opaque;
    bool cull = true;
    bool zwrite = true;
    int queue = 2000;

    const ShaderProperty* FindProperty(std::string_view name) const;
    bool HasKeyword(std::string_view keyword) const;
};

// A linked program with its uniform locations looked up once each.
class ShaderProgram {
public:
    ShaderProgram(GLuint id) : _id(id) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Id() const { return _id; }
    // -1 when the program does not read the uniform.
    GLint Location(const std::string& name);
    bool Reads(const std::string& name) { return Location(name) >= 0; }

private:
    GLuint _id;
    std::unordered_map<std::string, GLint> _locations;
};

struct CompileResult {
    std::unique_ptr<ShaderProgram> program;
    std::string log;  // the compiler's or linker's message, naming the file and stage
};

class ShaderLibrary {
public:
    explicit ShaderLibrary(std::filesystem::path directory);
    ~ShaderLibrary();

    const std::filesystem::path& Directory() const { return _directory; }
    // The shader by name ("Cable", "post/Blur"); null when there is no such file (or it cannot be read).
    const ShaderInfo* Find(const std::string& name);
    // Every shader file under the directory (include/ excluded), by name.
    std::vector<std::string> Names() const;
    // Material shaders only: the files directly in the directory.
    std::vector<std::string> MaterialShaderNames() const;

    // The program for these keywords (only the shader's own keywords count); null when it does not
    // compile, after logging the compiler's message once.
    ShaderProgram* Program(const ShaderInfo& shader, const std::set<std::string, std::less<>>& keywords);
    ShaderProgram* Program(const std::string& name) {
        const ShaderInfo* info = Find(name);
        return info ? Program(*info, {}) : nullptr;
    }

    // Compiles without caching or logging: what tests use to check every shader.
    static CompileResult Compile(const ShaderInfo& shader, const std::vector<std::string>& defines);
    // Reads and parses a shader file (includes resolved against `directory`); error text on failure.
    static std::optional<ShaderInfo> Load(const std::filesystem::path& directory, const std::string& name,
                                          std::string& error);

private:
    std::filesystem::path _directory;
    std::map<std::string, std::unique_ptr<ShaderInfo>, std::less<>> _shaders;
    std::set<std::string, std::less<>> _missing;
    std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> _programs;
    std::set<std::string, std::less<>> _failed;
};

// The first line every shader gets; "#version 300 es" plus precision lines on phones.
const char* ShaderVersionHeader();

}  // namespace engine::frontend
