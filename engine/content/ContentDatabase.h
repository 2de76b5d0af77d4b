#pragma once
// Everything authored under content/: the project settings (layers), configuration assets by id,
// templates by path and scenes by name. Loading reads and checks all of it, so that a fault in any
// file stops the game at start with one message instead of surfacing mid-play.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/NodeSpec.h"

namespace engine {

class ContentDatabase {
public:
    explicit ContentDatabase(std::filesystem::path root);
    ~ContentDatabase();

    // The database the running game uses (set by the Engine); templates instantiate from it.
    static ContentDatabase& Current();
    static ContentDatabase* CurrentOrNull();
    static void SetCurrent(ContentDatabase* database);

    // Reads project settings, every asset, template and scene. Throws ContentError on the first fault.
    void LoadAll();
    // Instantiates every scene and template into a scratch world without running any handler, so
    // that unknown fields, bad values and unresolved references are all found. Throws ContentError.
    void CheckAll() const;
    // Loads and checks everything like the two calls above, but goes on past faults and returns every
    // one of them (a fault that makes others follow may be reported along with them).
    std::vector<ContentError> LoadAndCheckAllCollecting();

    const std::filesystem::path& Root() const { return _root; }

    Asset* FindAsset(std::string_view id) const;
    template <class T>
    T* Find(std::string_view id) const {
        return dynamic_cast<T*>(FindAsset(id));
    }
    template <class T>
    std::vector<T*> AssetsOfType() const {
        std::vector<T*> out;
        for (auto& [id, asset] : _assets)
            if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
        return out;
    }
    // The assets of type T authored in files under config/<folder>, in file-path order and in file
    // order within a file.
    template <class T>
    std::vector<T*> AssetsUnder(std::string_view folder) const {
        std::vector<T*> out;
        for (Asset* asset : AssetsUnderFolder(folder))
            if (auto* t = dynamic_cast<T*>(asset)) out.push_back(t);
        return out;
    }
    // Registers an asset made in code (tests, tools); the database owns it.
    Asset* AddAsset(std::unique_ptr<Asset> asset, std::string id);

    bool HasTemplate(std::string_view path) const;
    // The expanded template; throws ContentError naming the path when it does not exist.
    const TemplateSpec& Template(std::string_view path) const;
    std::vector<std::string> TemplatePaths() const;
    // Adds or replaces a template from JSON text (tests and tools).
    void AddTemplate(const std::string& path, const nlohmann::json& document, const std::string& file = {});

    bool HasScene(std::string_view name) const;
    const SceneSpec& Scene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    void AddScene(const nlohmann::json& document, const std::string& file = {});

    const std::string& StartScene() const { return _startScene; }

private:
    friend class TemplateParser;
    void LoadProject();
    void LoadAssets();
    void LoadAssetFile(const std::filesystem::path& file,
                       std::vector<std::pair<Asset*, const nlohmann::json*>>& pending,
                       std::vector<std::unique_ptr<nlohmann::json>>& documents);
    std::string Relative(const std::filesystem::path& file) const;
    std::vector<Asset*> AssetsUnderFolder(std::string_view folder) const;
    void AddInlineTemplates(const nlohmann::json& templates, const Origin& origin);
    // Runs a loading step; while collecting, a fault is recorded and loading goes on.
    // JSON faults met on the way become content errors at `where`.
    template <class F>
    void Attempt(F&& step, const Origin& where = {}) const;
    // A missing, unreadable or empty content folder, said as such.
    void CheckRoot() const;

    std::filesystem::path _root;
    std::string _startScene = "Loader";
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
    int _assetsRead = 0;
    // Raw template documents by path, expanded on first use and cached.
    struct TemplateEntry {
        nlohmann::json document;
        std::string file;
        std::string pointer;  // where the template sits in its file ("" when it is the whole file)
        mutable std::unique_ptr<TemplateSpec> expanded{};
        mutable bool expanding = false;
    };
    std::map<std::string, TemplateEntry, std::less<>> _templates;
    std::map<std::string, std::unique_ptr<SceneSpec>, std::less<>> _scenes;
    mutable std::vector<ContentError>* _collected = nullptr;
};

// Reads a JSON file; a syntax error becomes a ContentError naming the file and the line.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

}  // namespace engine
