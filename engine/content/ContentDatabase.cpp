/*
 * Reads a content folder of JSON into assets, templates and scenes, then checks them by
 * instantiating the scenes and templates in a scratch world. LoadAll takes project settings,
 * templates, assets and scenes in that order, because scenes look up installer assets by id and
 * inline templates are compared with those read from files. Templates stay raw JSON until Template
 * is first asked for them. The steps after the root check run through Attempt, which lets a
 * ContentError out or, under LoadAndCheckAllCollecting, stores it and goes on with the next step.
 * CheckAll expects a finished load.
 */
#include "engine/content/ContentDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/container/Container.h"
#include "engine/container/Installer.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateParser.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Not owned. The destructor clears it when the current database goes, so it does not dangle.
ContentDatabase* gCurrent = nullptr;

[[noreturn]] void Fail(const Origin& origin, const std::string& message) {
    throw ContentError(origin, message);
}

// Every .json file under `dir`, sorted; a folder that cannot be read is a fault naming it.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir, const std::string& displayName) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder is not a fault: content without, say, a templates folder simply yields no
    // files.
    if (!fs::is_directory(dir, error)) return files;
    fs::recursive_directory_iterator it(dir, error), end;
    for (; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, so one entry whose kind cannot be read is skipped instead of
        // ending the walk and failing the whole folder.
        std::error_code kindError;
        if (it->is_regular_file(kindError) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) Fail({displayName, ""}, "the folder cannot be read: " + error.message());
    // Directory iteration has no defined order. Sorting fixes the load order, and with it which of
    // two assets with the same id is reported as the duplicate.
    std::sort(files.begin(), files.end());
    return files;
}

// Counts lines up to a byte offset, for messages people can follow.
long LineAt(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
}

// Finds where a document stops parsing: the JSON library's message for faults found past the syntax
// (a number too large for a double) carries no place, its event parser does.
struct FaultFinder : nlohmann::json_sax<nlohmann::json> {
    std::size_t byte = 0;
    std::string message;
    // The value handlers drop what they get; returning true tells the parser to go on, so it runs
    // until it meets a fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Called at the first fault, whether of syntax or of a number out of range. Returning false
    // stops the parse, so that fault is the one kept.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        byte = position;
        message = error.what();
        return false;
    }
};

}  // namespace

// Parses the file, with comments allowed, and turns any JSON fault into a ContentError naming a
// line. The text is kept in `s` because a failed parse is run a second time through FaultFinder to
// learn the byte. The file is opened in binary so that no newline translation shifts the offsets.
nlohmann::json ReadJsonFile(const fs::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail({displayName, ""}, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    try {
        return nlohmann::json::parse(s, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        // Any fault of the JSON itself, of whatever kind, is a fault of this file at a line.
        FaultFinder finder;
        nlohmann::json::sax_parse(s, &finder, nlohmann::json::input_format_t::json, true,
                                  /*ignore_comments=*/true);
        const std::size_t byte = finder.message.empty() ? 0 : finder.byte;
        const std::string what = finder.message.empty() ? error.what() : finder.message;
        Fail({displayName, ""}, "malformed JSON near line " + std::to_string(LineAt(s, byte)) + ": " + what);
    }
}

ContentDatabase::ContentDatabase(fs::path root) : _root(std::move(root)) {
    // "content/" and "content" are the same folder; messages name it by its last part.
    _root = _root.lexically_normal();
    if (_root.filename().empty()) _root = _root.parent_path();
}

// Only the current database clears the pointer; destroying another one leaves the current one in
// place.
ContentDatabase::~ContentDatabase() {
    if (gCurrent == this) gCurrent = nullptr;
}

// Throws std::logic_error, not ContentError, so Attempt does not collect it: calling this with
// nothing loaded is a programming error, not a content fault.
ContentDatabase& ContentDatabase::Current() {
    if (!gCurrent) throw std::logic_error("no content database is loaded");
    return *gCurrent;
}
ContentDatabase* ContentDatabase::CurrentOrNull() {
    return gCurrent;
}
void ContentDatabase::SetCurrent(ContentDatabase* database) {
    gCurrent = database;
}

// Builds the name used in messages and origins: with root "/game/content", the file
// "/game/content/config/a.json" becomes "content/config/a.json". The separators are forward
// slashes on every platform, which AssetsUnderFolder relies on when it compares prefixes.
std::string ContentDatabase::Relative(const fs::path& file) const {
    return (_root.filename() / fs::relative(file, _root)).generic_string();
}

// Runs one step of loading or checking. The inner try turns a JSON access error into a
// ContentError at `where`, or at the content folder if `where` has no file; the outer try then
// catches that one like any other. Without a collector it is rethrown; with one it is stored and
// the caller goes on as if the step had returned. What the step did before failing is not undone,
// so later steps must cope with partial results. Other exception types pass straight through.
template <class F>
void ContentDatabase::Attempt(F&& step, const Origin& where) const {
    try {
        try {
            step();
        } catch (const nlohmann::json::exception& error) {
            // A value of a kind the reading code did not expect: still a fault of this content.
            throw ContentError(where.file.empty() ? Origin{_root.filename().string(), ""} : where,
                               std::string("unexpected JSON: ") + error.what());
        }
    } catch (const ContentError& error) {
        if (!_collected) throw;
        _collected->push_back(error);
    }
}

std::vector<ContentError> ContentDatabase::LoadAndCheckAllCollecting() {
    std::vector<ContentError> errors;
    // Points at a local vector, so it has to be reset on both ways out, before `errors` goes away.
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

void ContentDatabase::CheckRoot() const {
    // Said plainly, before anything else can fail for want of it.
    const Origin where{_root.string(), ""};
    std::error_code error;
    const auto status = fs::status(_root, error);
    // Tested before `error`, because a missing path may set the error code as well and would then
    // get the vaguer message.
    if (status.type() == fs::file_type::not_found) Fail(where, "the content folder does not exist");
    if (error) Fail(where, "the content folder cannot be reached: " + error.message());
    if (!fs::is_directory(status)) Fail(where, "is not a folder (the content folder must be one)");
    // Opened only to learn whether the folder can be listed; the iterator is not used further.
    fs::directory_iterator it(_root, error);
    if (error) Fail(where, "the content folder cannot be read: " + error.message());
    // One of the three folders or a project.json is enough to count as content, so a wrong but
    // existing path is reported here instead of loading as nothing.
    bool any = false;
    for (const char* folder : {"scenes", "templates", "config"})
        any = any || fs::is_directory(_root / folder, error);
    if (!any && !fs::exists(_root / "project.json", error))
        Fail(where, "the content folder is empty (no project.json, scenes, templates or config folder)");
}

void ContentDatabase::LoadAll() {
    // Not wrapped in Attempt: a bad root throws even while faults are being collected, since
    // nothing after it could work.
    CheckRoot();
    Attempt([&] { LoadProject(); }, {Relative(_root / "project.json"), ""});
    // Templates are indexed (and their JSON checked) before anything expands them.
    std::vector<fs::path> templateFiles;
    Attempt([&] { templateFiles = JsonFilesUnder(_root / "templates", Relative(_root / "templates")); });
    for (const auto& file : templateFiles) {
        const std::string display = Relative(file);
        Attempt(
            [&] {
                // The template's path is its file relative to templates/ without the extension:
                // "templates/ui/Button.json" is addressed as "ui/Button".
                std::string path =
                    fs::relative(file, _root / "templates").replace_extension().generic_string();
                // The right side is evaluated first, so a file that does not parse leaves no entry
                // behind.
                _templates[path] = TemplateEntry{ReadJsonFile(file, display), display, ""};
            },
            {display, ""});
    }
    LoadAssets();
    std::vector<fs::path> sceneFiles;
    Attempt([&] { sceneFiles = JsonFilesUnder(_root / "scenes", Relative(_root / "scenes")); });
    for (const auto& file : sceneFiles) {
        const std::string display = Relative(file);
        Attempt(
            [&] {
                auto document = ReadJsonFile(file, display);
                // A scene without a name takes that of its file: "scenes/Menu.json" becomes
                // "Menu". A document that is not an object goes on unchanged and is rejected by
                // AddScene.
                if (document.is_object() && !document.contains("name"))
                    document["name"] = file.stem().string();
                AddScene(document, display);
            },
            {display, ""});
    }
}

void ContentDatabase::LoadProject() {
    const fs::path file = _root / "project.json";
    // The project file is optional.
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
            if (names.size() >= static_cast<std::size_t>(Layers::kMaxLayers))
                Fail(origin.Child("layers"), "more than 31 layers");
            Layers::Define(names);
        } else if (it.key() == "startScene") {
            if (!it->is_string()) Fail(origin.Child("startScene"), "expected a scene name");
            _startScene = it->get<std::string>();
        } else if (it.key() == "ignoreCollisions") {
            // The JSON library walks object keys in sorted order, so "ignoreCollisions" comes
            // before "layers" wherever the author wrote it. Only the pointer is kept here; it
            // stays valid because `project` lives to the end of the function and is not changed.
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
            // An entry that is not text becomes -1 and so fails with the same message as an
            // unknown name; dump() prints it as it stands in the JSON.
            layers[j] = pair[j].is_string() ? Layers::NameToLayer(pair[j].get<std::string>()) : -1;
            if (layers[j] < 0) Fail(at.Child(i).Child(j), "unknown layer " + pair[j].dump());
        }
        Physics::IgnoreLayerCollision(layers[0], layers[1]);
    }
}

// First half of loading assets: creates and registers each asset of one file but leaves its fields
// unread, queueing the asset with its JSON in `pending`. Those JSON pointers lead into
// `documents`, where each document sits behind a unique_ptr so that it keeps its address while the
// vector grows. The caller must keep `documents` alive until it is done with `pending`.
void ContentDatabase::LoadAssetFile(const fs::path& file,
                                    std::vector<std::pair<Asset*, const nlohmann::json*>>& pending,
                                    std::vector<std::unique_ptr<nlohmann::json>>& documents) {
    const std::string display = Relative(file);
    documents.push_back(std::make_unique<nlohmann::json>(ReadJsonFile(file, display)));
    const nlohmann::json& document = *documents.back();
    const Origin fileOrigin{display, ""};

    // The assets may come as an "assets" list inside an object, as a plain list, or as the whole
    // document being one asset. An object with "templates" but no "assets" adds no assets.
    // Anything else lands in the last case and is refused below as not being an object.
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
        for (std::size_t i = 0; i < list.size(); ++i)
            entries.emplace_back(&list[i], fileOrigin.Child("assets").Child(i));
    } else if (document.is_array()) {
        for (std::size_t i = 0; i < document.size(); ++i)
            entries.emplace_back(&document[i], fileOrigin.Child(i));
    } else {
        entries.emplace_back(&document, fileOrigin);
    }

    // A fault in one entry ends this file, but the entries before it are already registered and
    // queued, so while collecting they are still filled and checked.
    for (auto& [entry, origin] : entries) {
        if (!entry->is_object()) Fail(origin, "expected an asset object");
        auto typeIt = entry->find("type");
        if (typeIt == entry->end() || !typeIt->is_string()) Fail(origin, "an asset needs a \"type\"");
        const std::string type = typeIt->get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || info->kind != TypeKind::Asset)
            Fail(origin.Child("type"), "unknown configuration asset type \"" + type + "\"");
        if (!info->createAsset) Fail(origin.Child("type"), type + " is abstract");
        // Only a lone entry may go without an id: "config/Tuning.json" holding one asset gets the
        // id "Tuning", while a file with two entries needs an id on both, as the file name could
        // not tell them apart. An explicit id always wins.
        std::string id = entries.size() == 1 ? file.stem().string() : std::string();
        if (auto idIt = entry->find("id"); idIt != entry->end()) {
            if (!idIt->is_string()) Fail(origin.Child("id"), "expected a text id");
            id = idIt->get<std::string>();
        }
        if (id.empty()) Fail(origin, "an asset in a list needs an \"id\"");
        // Ids are shared by the whole content, not by folder or type, so the same id in two files
        // is a fault that names the place of the first.
        if (auto existing = _assets.find(id); existing != _assets.end())
            Fail(origin.Child("id"),
                 "asset id \"" + id + "\" is already used by " + existing->second->Where().Describe());
        auto asset = info->createAsset();
        asset->_id = id;
        asset->_typeName = type;
        asset->_origin = origin;
        asset->_loadOrder = _assetsRead++;
        // The raw pointer is taken before ownership moves into `_assets`; the asset itself does
        // not move, so the pointer in `pending` stays good.
        pending.emplace_back(asset.get(), entry);
        _assets.emplace(id, std::move(asset));
    }
}

// Loads assets in passes over the whole set: create them all, read the fields, call OnLoaded, then
// try out the installers. Each pass depends on the one before being complete, so they cannot be
// merged into one loop per asset.
void ContentDatabase::LoadAssets() {
    // The language tables are this content's: none are left over from content loaded before.
    Localization::Clear();
    std::vector<std::pair<Asset*, const nlohmann::json*>> pending;
    std::vector<std::unique_ptr<nlohmann::json>> documents;
    std::vector<fs::path> configFiles;
    Attempt([&] { configFiles = JsonFilesUnder(_root / "config", Relative(_root / "config")); });
    for (const auto& file : configFiles)
        Attempt([&] { LoadAssetFile(file, pending, documents); }, {Relative(file), ""});
    // Every asset exists before any field is read, so assets may refer to each other by id.
    for (auto& entry : pending) {
        Asset* asset = entry.first;
        const nlohmann::json* json = entry.second;
        // Cannot be null here: LoadAssetFile queued only assets whose type it had found.
        const TypeInfo* info = TypeRegistry::Instance().Find(asset->_typeName);
        for (auto it = json->begin(); it != json->end(); ++it) {
            // Already used by LoadAssetFile, and not fields of the record.
            if (it.key() == "type" || it.key() == "id") continue;
            const Origin where = asset->Where().Child(it.key());
            // One attempt per field, so that while collecting, a bad field does not hide the other
            // faults of the same asset.
            Attempt(
                [&] {
                    ReadContext context{where, {}, this};
                    const FieldInfo* field = info->FindField(it.key());
                    if (!field) context.Fail("unknown field \"" + it.key() + "\" of " + asset->_typeName);
                    field->read(static_cast<Object*>(asset), it.value(), context);
                },
                where);
        }
    }
    // While collecting, an asset whose fields failed still gets its OnLoaded, with those fields
    // possibly left at their defaults.
    for (auto& entry : pending) {
        Asset* asset = entry.first;
        Attempt([&] { asset->OnLoaded(*this); }, asset->Where());
    }
    // An installer that could not bind is a fault of its own file, whether or not a scene uses it yet.
    for (auto& entry : pending)
        if (auto* installer = dynamic_cast<Installer*>(entry.first)) {
            Attempt(
                [&] {
                    const Log::Mute quiet;
                    // A fresh container for each installer, thrown away afterwards: this shows
                    // faults of the installer alone. Two installers binding the same type clash
                    // only when one scene uses both, which CheckAll finds.
                    Container probe;
                    installer->InstallBindings(probe);
                },
                installer->Where());
        }
}

Asset* ContentDatabase::FindAsset(std::string_view id) const {
    auto it = _assets.find(id);
    return it == _assets.end() ? nullptr : it->second.get();
}

// Adds an asset made in code. Unlike loading from a file, this replaces an asset that has the same
// id and destroys the old one, so pointers to that one must not be used any more. Its origin
// "(code)" is no path under config, so AssetsUnderFolder does not return it.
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
        // A template path such as "a/b~c" becomes "a~1b~0c" in the pointer, so its slash is not
        // read as a further level of the document.
        for (char c : it.key())
            key += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        const Origin where{origin.file, origin.pointer + "/" + key};
        if (it.key().empty()) Fail(where, "a template needs a path");
        if (auto existing = _templates.find(it.key()); existing != _templates.end())
            Fail(where, "template \"" + it.key() + "\" is already defined in " +
                            Origin{existing->second.file, existing->second.pointer}.Describe());
        _templates[it.key()] = TemplateEntry{it.value(), where.file, where.pointer};
    }
}

// Returns the assets whose file lies anywhere below the folder, in the order they were read rather
// than by id. With root "content" and folder "stages" the prefix is "content/config/stages/"; the
// closing slash keeps out a neighbour such as "stages2".
std::vector<Asset*> ContentDatabase::AssetsUnderFolder(std::string_view folder) const {
    std::string prefix = Relative(_root / "config" / std::string(folder));
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<Asset*> found;
    for (auto& [id, asset] : _assets)
        if (asset->Where().file.rfind(prefix, 0) == 0) found.push_back(asset.get());
    std::sort(found.begin(), found.end(),
              [](const Asset* a, const Asset* b) { return a->_loadOrder < b->_loadOrder; });
    return found;
}

bool ContentDatabase::HasTemplate(std::string_view path) const {
    return _templates.count(std::string(path)) > 0;
}

// Expands a template on first use and keeps the result for later calls. The returned reference
// holds only until the next AddTemplate, which drops all expansions.
const TemplateSpec& ContentDatabase::Template(std::string_view path) const {
    auto it = _templates.find(path);
    if (it == _templates.end()) Fail({std::string(path), ""}, "no such template");
    const TemplateEntry& entry = it->second;
    if (entry.expanded) return *entry.expanded;
    const Origin origin{entry.file, entry.pointer};
    // Set while this template is being parsed. If A contains B and B contains A, the parse comes
    // back here for A with the flag still up, and the loop is reported instead of recursing
    // without end.
    if (entry.expanding)
        Fail(origin, "template \"" + std::string(path) + "\" contains an instance of itself");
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
        // Must be lowered on failure too; otherwise the next request would report a self-instance
        // instead of the real fault.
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

// Adds a template or replaces the one at that path, without the duplicate check that
// AddInlineTemplates makes. With no file given, messages name the place it would have: "ui/Button"
// becomes "templates/ui/Button.json".
void ContentDatabase::AddTemplate(const std::string& path, const nlohmann::json& document,
                                  const std::string& file) {
    _templates[path] = TemplateEntry{document, file.empty() ? "templates/" + path + ".json" : file, ""};
    // Expansions that included the old version are stale.
    for (auto& [p, entry] : _templates) entry.expanded.reset();
}

bool ContentDatabase::HasScene(std::string_view name) const {
    return _scenes.count(std::string(name)) > 0;
}

// The reference holds until AddScene stores another scene under the same name.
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

// Parses a scene document and stores it as the last step, so a fault on the way leaves `_scenes`
// as it was. A scene with the same name is replaced. Installer ids are resolved right here, so the
// assets must be loaded before.
void ContentDatabase::AddScene(const nlohmann::json& document, const std::string& file) {
    const Origin origin{file.empty() ? "scenes/(code)" : file, ""};
    if (!document.is_object()) Fail(origin, "expected a scene object");
    auto scene = std::make_unique<SceneSpec>();
    scene->origin = origin;
    // One parser serves all the root objects, and its scope count is read after the last of them,
    // so the count covers the whole scene.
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
                if (!asset)
                    Fail(at.Child(i), "no configuration asset with id \"" + id.get<std::string>() + "\"");
                // CheckAll relies on this test when it casts the same ids to Installer and uses
                // the result without looking.
                if (!dynamic_cast<Installer*>(asset))
                    Fail(at.Child(i), "asset \"" + id.get<std::string>() + "\" is not an installer");
                scene->installers.push_back(id.get<std::string>());
            }
        } else if (it.key() == "objects") {
            if (!it->is_array()) Fail(at, "expected a list of objects");
            for (std::size_t i = 0; i < it->size(); ++i)
                scene->roots.push_back(parser.ParseNode((*it)[i], at.Child(i), 0));
        } else {
            Fail(at, "unknown key \"" + it.key() + "\" (a scene takes name, installers, objects)");
        }
    }
    if (scene->name.empty()) Fail(origin, "a scene needs a \"name\"");
    scene->scopeCount = parser.ScopeCount();
    _scenes[scene->name] = std::move(scene);
}

// Instantiates every scene and then every template in a world that is not made current, with
// handlers off, so that faults show up without running the game. Scenes must come first: their
// bindings are gathered in `everything`, against which the templates are then checked.
void ContentDatabase::CheckAll() const {
    const Log::Mute quiet;
    World scratch(/*makeCurrent=*/false);
    // Templates are injected from the game scene's container when they spawn; check them against every
    // binding that any scene makes.
    Container everything;
    for (auto& named : _scenes) {
        const SceneSpec* scene = named.second.get();
        Attempt(
            [&] {
                // Each scene gets its own container, so two scenes may bind the same type while a
                // double binding within one scene is a fault.
                Container sceneContainer;
                for (const auto& id : scene->installers)
                    dynamic_cast<Installer*>(FindAsset(id))->InstallBindings(sceneContainer);
                // Merged before the scene is instantiated, so a scene with a faulty object still
                // lends its bindings to the template check; one whose installer throws lends none.
                // When several scenes bind a type, the first binding is kept, which is enough for
                // asking whether one exists.
                everything.MergeFrom(sceneContainer);
                InstantiateOptions options;
                options.runHandlers = false;
                options.checkInjection = &sceneContainer;
                InstantiateScene(scratch, *this, *scene, options);
            },
            scene->origin);
    }
    for (auto& byPath : _templates) {
        const std::string& path = byPath.first;
        const TemplateEntry& entry = byPath.second;
        Attempt(
            [&] {
                // Asking for the template also expands it, so faults surface even in templates
                // that no scene uses.
                const TemplateSpec& desc = Template(path);
                InstantiateOptions options;
                options.runHandlers = false;
                // Without scenes there are no bindings at all, and every injected field would
                // count as missing, so the injection check is left out.
                options.checkInjection = _scenes.empty() ? nullptr : &everything;
                InstantiateSpec(scratch, *this, desc.root, desc.scopeCount, nullptr, options);
            },
            {entry.file, entry.pointer});
    }
}

}  // namespace engine
