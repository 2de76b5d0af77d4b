#include "engine/content/ContentDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/container/Container.h"
#include "engine/container/Installer.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateParser.h"
#include "engine/core/Localization.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

ContentDatabase* gCurrent = nullptr;

[[noreturn]] void Fail(const Origin& origin, const std::string& message) { throw ContentError(origin, message); }

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

nlohmann::json ReadJsonFile(const fs::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail({displayName, ""}, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser reports a byte offset; turn it into a line for people.
        const std::string s = text.str();
        const std::size_t offset = std::min<std::size_t>(error.byte, s.size());
        const long line = 1 + std::count(s.begin(), s.begin() + static_cast<long>(offset), '\n');
        Fail({displayName, ""}, "malformed JSON near line " + std::to_string(line) + ": " + error.what());
    }
}

ContentDatabase::ContentDatabase(fs::path root) : _root(std::move(root)) {
    // "content/" and "content" are the same folder; messages name it by its last part.
    _root = _root.lexically_normal();
    if (_root.filename().empty()) _root = _root.parent_path();
}

ContentDatabase::~ContentDatabase() {
    if (gCurrent == this) gCurrent = nullptr;
}

ContentDatabase& ContentDatabase::Current() {
    if (!gCurrent) throw std::logic_error("no content database is loaded");
    return *gCurrent;
}
ContentDatabase* ContentDatabase::CurrentOrNull() { return gCurrent; }
void ContentDatabase::SetCurrent(ContentDatabase* database) { gCurrent = database; }

std::string ContentDatabase::Relative(const fs::path& file) const {
    return (_root.filename() / fs::relative(file, _root)).generic_string();
}

template <class F>
void ContentDatabase::Attempt(F&& step) const {
    if (!_collected) {
        step();
        return;
    }
    try {
        step();
    } catch (const ContentError& error) {
        _collected->push_back(error);
    }
}

std::vector<ContentError> ContentDatabase::LoadAndCheckAllCollecting() {
    std::vector<ContentError> errors;
    _collected = &errors;
    try {
        LoadAll();
        CheckAll();
    } catch (...) {
        _collected = nullptr;
        throw;
    }
    _collected = nullptr;
    return errors;
}

void ContentDatabase::LoadAll() {
    Attempt([&] { LoadProject(); });
    // Templates are indexed (and their JSON checked) before anything expands them.
    for (const auto& file : JsonFilesUnder(_root / "templates")) {
        Attempt([&] {
            std::string path = fs::relative(file, _root / "templates").replace_extension().generic_string();
            const std::string display = Relative(file);
            _templates[path] = TemplateEntry{ReadJsonFile(file, display), display, ""};
        });
    }
    LoadAssets();
    for (const auto& file : JsonFilesUnder(_root / "scenes")) {
        Attempt([&] {
            auto document = ReadJsonFile(file, Relative(file));
            if (document.is_object() && !document.contains("name")) document["name"] = file.stem().string();
            AddScene(document, Relative(file));
        });
    }
}

void ContentDatabase::LoadProject() {
    const fs::path file = _root / "project.json";
    if (!fs::exists(file)) return;
    const std::string display = Relative(file);
    const auto project = ReadJsonFile(file, display);
    const Origin origin{display, ""};
    if (!project.is_object()) Fail(origin, "expected an object");
    const nlohmann::json* ignoredCollisions = nullptr;
    for (auto it = project.begin(); it != project.end(); ++it) {
        if (it.key() == "layers") {
            if (!it->is_array()) Fail(origin.Child("layers"), "expected a list of layer names");
            std::vector<std::string> names;
            for (std::size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_string()) Fail(origin.Child("layers").Child(i), "expected a layer name");
                names.push_back((*it)[i].get<std::string>());
            }
            if (names.size() >= static_cast<std::size_t>(Layers::kMaxLayers)) Fail(origin.Child("layers"), "more than 31 layers");
            Layers::Define(names);
        } else if (it.key() == "startScene") {
            if (!it->is_string()) Fail(origin.Child("startScene"), "expected a scene name");
            _startScene = it->get<std::string>();
        } else if (it.key() == "ignoreCollisions") {
            ignoredCollisions = &*it;  // read once the layers are known
        } else {
            Fail(origin.Child(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
    // Layer pairs that pass through each other: [["Cable", "Cable"], ...].
    Physics::ResetLayerCollisions();
    if (!ignoredCollisions) return;
    const Origin at = origin.Child("ignoreCollisions");
    if (!ignoredCollisions->is_array()) Fail(at, "expected a list of layer pairs");
    for (std::size_t i = 0; i < ignoredCollisions->size(); ++i) {
        const auto& pair = (*ignoredCollisions)[i];
        if (!pair.is_array() || pair.size() != 2) Fail(at.Child(i), "expected a pair of layer names");
        int layers[2];
        for (std::size_t j = 0; j < 2; ++j) {
            layers[j] = pair[j].is_string() ? Layers::NameToLayer(pair[j].get<std::string>()) : -1;
            if (layers[j] < 0) Fail(at.Child(i).Child(j), "unknown layer " + pair[j].dump());
        }
        Physics::IgnoreLayerCollision(layers[0], layers[1]);
    }
}

void ContentDatabase::LoadAssetFile(const fs::path& file, std::vector<std::pair<Asset*, const nlohmann::json*>>& pending,
                                    std::vector<std::unique_ptr<nlohmann::json>>& documents) {
    const std::string display = Relative(file);
    documents.push_back(std::make_unique<nlohmann::json>(ReadJsonFile(file, display)));
    const nlohmann::json& document = *documents.back();
    const Origin fileOrigin{display, ""};

    std::vector<std::pair<const nlohmann::json*, Origin>> entries;
    // A file may also carry templates of its own (a stage with its boards), addressed by path like
    // the files under templates/.
    const bool hasTemplates = document.is_object() && document.contains("templates");
    if (hasTemplates) AddInlineTemplates(document["templates"], fileOrigin.Child("templates"));
    if (hasTemplates && !document.contains("assets")) {
        // templates only
    } else if (document.is_object() && document.contains("assets")) {
        const auto& list = document["assets"];
        if (!list.is_array()) Fail(fileOrigin.Child("assets"), "expected a list of assets");
        for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(&list[i], fileOrigin.Child("assets").Child(i));
    } else if (document.is_array()) {
        for (std::size_t i = 0; i < document.size(); ++i) entries.emplace_back(&document[i], fileOrigin.Child(i));
    } else {
        entries.emplace_back(&document, fileOrigin);
    }

    for (auto& [entry, origin] : entries) {
        if (!entry->is_object()) Fail(origin, "expected an asset object");
        auto typeIt = entry->find("type");
        if (typeIt == entry->end() || !typeIt->is_string()) Fail(origin, "an asset needs a \"type\"");
        const std::string type = typeIt->get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || info->kind != TypeKind::Asset) Fail(origin.Child("type"), "unknown configuration asset type \"" + type + "\"");
        if (!info->createAsset) Fail(origin.Child("type"), type + " is abstract");
        std::string id = entries.size() == 1 ? file.stem().string() : std::string();
        if (auto idIt = entry->find("id"); idIt != entry->end()) {
            if (!idIt->is_string()) Fail(origin.Child("id"), "expected a text id");
            id = idIt->get<std::string>();
        }
        if (id.empty()) Fail(origin, "an asset in a list needs an \"id\"");
        if (auto existing = _assets.find(id); existing != _assets.end())
            Fail(origin.Child("id"), "asset id \"" + id + "\" is already used by " + existing->second->Where().Describe());
        auto asset = info->createAsset();
        asset->_id = id;
        asset->_typeName = type;
        asset->_origin = origin;
        asset->_loadOrder = _assetsRead++;
        pending.emplace_back(asset.get(), entry);
        _assets.emplace(id, std::move(asset));
    }
}

void ContentDatabase::LoadAssets() {
    // The language tables are this content's: none are left over from content loaded before.
    Localization::Clear();
    std::vector<std::pair<Asset*, const nlohmann::json*>> pending;
    std::vector<std::unique_ptr<nlohmann::json>> documents;
    for (const auto& file : JsonFilesUnder(_root / "config")) Attempt([&] { LoadAssetFile(file, pending, documents); });
    // Every asset exists before any field is read, so assets may refer to each other by id.
    for (auto& [asset, json] : pending) {
        const TypeInfo* info = TypeRegistry::Instance().Find(asset->_typeName);
        for (auto it = json->begin(); it != json->end(); ++it) {
            if (it.key() == "type" || it.key() == "id") continue;
            Attempt([&] {
                ReadContext context{asset->Where().Child(it.key()), {}, this};
                const FieldInfo* field = info->FindField(it.key());
                if (!field) context.Fail("unknown field \"" + it.key() + "\" of " + asset->_typeName);
                field->read(static_cast<Object*>(asset), it.value(), context);
            });
        }
    }
    for (auto& [asset, json] : pending) Attempt([&] { asset->OnLoaded(*this); });
    // An installer that could not bind is a fault of its own file, whether or not a scene uses it yet.
    for (auto& [asset, json] : pending)
        if (auto* installer = dynamic_cast<Installer*>(asset)) {
            Attempt([&] {
                const Log::Mute quiet;
                Container probe;
                installer->InstallBindings(probe);
            });
        }
}

Asset* ContentDatabase::FindAsset(std::string_view id) const {
    auto it = _assets.find(id);
    return it == _assets.end() ? nullptr : it->second.get();
}

Asset* ContentDatabase::AddAsset(std::unique_ptr<Asset> asset, std::string id) {
    asset->_id = id;
    if (const TypeInfo* info = TypeRegistry::Instance().FindFor(*asset)) asset->_typeName = info->name;
    asset->_origin = {"(code)", "/" + id};
    Asset* raw = asset.get();
    _assets[id] = std::move(asset);
    return raw;
}

void ContentDatabase::AddInlineTemplates(const nlohmann::json& templates, const Origin& origin) {
    if (!templates.is_object()) Fail(origin, "expected an object of templates by path");
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        // A JSON pointer escapes "~" and "/" inside a key.
        std::string key;
        for (char c : it.key()) key += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        const Origin where{origin.file, origin.pointer + "/" + key};
        if (it.key().empty()) Fail(where, "a template needs a path");
        if (auto existing = _templates.find(it.key()); existing != _templates.end())
            Fail(where, "template \"" + it.key() + "\" is already defined in " +
                            Origin{existing->second.file, existing->second.pointer}.Describe());
        _templates[it.key()] = TemplateEntry{it.value(), where.file, where.pointer};
    }
}

std::vector<Asset*> ContentDatabase::AssetsUnderFolder(std::string_view folder) const {
    std::string prefix = Relative(_root / "config" / std::string(folder));
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<Asset*> found;
    for (auto& [id, asset] : _assets)
        if (asset->Where().file.rfind(prefix, 0) == 0) found.push_back(asset.get());
    std::sort(found.begin(), found.end(), [](const Asset* a, const Asset* b) { return a->_loadOrder < b->_loadOrder; });
    return found;
}

bool ContentDatabase::HasTemplate(std::string_view path) const { return _templates.count(std::string(path)) > 0; }

const TemplateSpec& ContentDatabase::Template(std::string_view path) const {
    auto it = _templates.find(path);
    if (it == _templates.end()) Fail({std::string(path), ""}, "no such template");
    const TemplateEntry& entry = it->second;
    if (entry.expanded) return *entry.expanded;
    const Origin origin{entry.file, entry.pointer};
    if (entry.expanding) Fail(origin, "template \"" + std::string(path) + "\" contains an instance of itself");
    entry.expanding = true;
    try {
        TemplateParser parser(*this, 1);
        auto desc = std::make_unique<TemplateSpec>();
        desc->path = std::string(path);
        desc->root = parser.ParseNode(entry.document, origin, 0);
        desc->root.scopeRoots.push_back(0);
        desc->scopeCount = parser.ScopeCount();
        entry.expanded = std::move(desc);
    } catch (...) {
        entry.expanding = false;
        throw;
    }
    entry.expanding = false;
    return *entry.expanded;
}

std::vector<std::string> ContentDatabase::TemplatePaths() const {
    std::vector<std::string> paths;
    for (auto& [path, entry] : _templates) paths.push_back(path);
    return paths;
}

void ContentDatabase::AddTemplate(const std::string& path, const nlohmann::json& document, const std::string& file) {
    _templates[path] = TemplateEntry{document, file.empty() ? "templates/" + path + ".json" : file, ""};
    // Expansions that included the old version are stale.
    for (auto& [p, entry] : _templates) entry.expanded.reset();
}

bool ContentDatabase::HasScene(std::string_view name) const { return _scenes.count(std::string(name)) > 0; }

const SceneSpec& ContentDatabase::Scene(std::string_view name) const {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) Fail({"scenes", ""}, "no scene named \"" + std::string(name) + "\"");
    return *it->second;
}

std::vector<std::string> ContentDatabase::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, scene] : _scenes) names.push_back(name);
    return names;
}

void ContentDatabase::AddScene(const nlohmann::json& document, const std::string& file) {
    const Origin origin{file.empty() ? "scenes/(code)" : file, ""};
    if (!document.is_object()) Fail(origin, "expected a scene object");
    auto scene = std::make_unique<SceneSpec>();
    scene->origin = origin;
    TemplateParser parser(*this, 1);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const Origin at = origin.Child(it.key());
        if (it.key() == "name") {
            if (!it->is_string()) Fail(at, "expected a scene name");
            scene->name = it->get<std::string>();
        } else if (it.key() == "installers") {
            if (!it->is_array()) Fail(at, "expected a list of installer asset ids");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& id = (*it)[i];
                if (!id.is_string()) Fail(at.Child(i), "expected an installer asset id");
                Asset* asset = FindAsset(id.get<std::string>());
                if (!asset) Fail(at.Child(i), "no configuration asset with id \"" + id.get<std::string>() + "\"");
                if (!dynamic_cast<Installer*>(asset)) Fail(at.Child(i), "asset \"" + id.get<std::string>() + "\" is not an installer");
                scene->installers.push_back(id.get<std::string>());
            }
        } else if (it.key() == "objects") {
            if (!it->is_array()) Fail(at, "expected a list of objects");
            for (std::size_t i = 0; i < it->size(); ++i) scene->roots.push_back(parser.ParseNode((*it)[i], at.Child(i), 0));
        } else {
            Fail(at, "unknown key \"" + it.key() + "\" (a scene takes name, installers, objects)");
        }
    }
    if (scene->name.empty()) Fail(origin, "a scene needs a \"name\"");
    scene->scopeCount = parser.ScopeCount();
    _scenes[scene->name] = std::move(scene);
}

void ContentDatabase::CheckAll() const {
    const Log::Mute quiet;
    World scratch(/*makeCurrent=*/false);
    // Templates are injected from the game scene's container when they spawn; check them against every
    // binding that any scene makes.
    Container everything;
    for (auto& [name, scene] : _scenes) {
        Attempt([&] {
            Container sceneContainer;
            for (const auto& id : scene->installers)
                dynamic_cast<Installer*>(FindAsset(id))->InstallBindings(sceneContainer);
            everything.MergeFrom(sceneContainer);
            InstantiateOptions options;
            options.runHandlers = false;
            options.checkInjection = &sceneContainer;
            InstantiateScene(scratch, *this, *scene, options);
        });
    }
    for (auto& [path, entry] : _templates) {
        Attempt([&] {
            const TemplateSpec& desc = Template(path);
            InstantiateOptions options;
            options.runHandlers = false;
            options.checkInjection = _scenes.empty() ? nullptr : &everything;
            InstantiateSpec(scratch, *this, desc.root, desc.scopeCount, nullptr, options);
        });
    }
}

}  // namespace engine
