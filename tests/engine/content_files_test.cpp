/*
 * Writes small content folders into the temp directory, loads them through ContentDatabase, and
 * checks either the assets that come out or the faults that are reported. An asset, an installer
 * and a component are registered before the tests run, so that the JSON can name them. LoadError
 * turns the first fault into text, while LoadAndCheckAllCollecting gives a list of them. The
 * folders are removed again when their ContentFolder goes out of scope. The last test loads the
 * content of the build tree instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/container/Installer.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/BuildTree.h"

namespace fs = std::filesystem;

namespace {

// The starting values matter: a field that the JSON leaves out keeps them. There is a float, an
// int and a reference to another asset, so that each kind of value can be read and got wrong.
class SpeedConfig : public engine::Asset {
public:
    float speed = 2.5f;  // the record's own default
    int lives = 3;
    // The JSON gives this as the id of another SpeedConfig, and loading turns it into a pointer.
    // It is not owned here, and stays null when the file does not set it.
    SpeedConfig* fallback = nullptr;
};
// Nothing is added, because the config member that is registered below comes from the base class.
class SpeedInstaller : public engine::ConfigInstaller<SpeedConfig> {};

// The pointer is filled by injection only and is not registered as a field. The type therefore has
// no JSON fields of its own, which is why "speed" on a TestRunner is a fault in the cases below.
class Runner : public engine::Component {
public:
    SpeedConfig* _config = nullptr;
};

// These constants are not read anywhere; they exist so that the registration runs during start-up,
// before the first test. Files use the registered name "TestSpeedConfig" as their type, not the
// name of the C++ class.
const auto speedRegistration = engine::RegisterAsset<SpeedConfig>("TestSpeedConfig")
                                   .Field("speed", &SpeedConfig::speed)
                                   .Field("lives", &SpeedConfig::lives)
                                   .Field("fallback", &SpeedConfig::fallback);
const auto installerRegistration =
    engine::RegisterAsset<SpeedInstaller>("TestSpeedInstaller").Field("config", &SpeedInstaller::config);
// The text "_config" is the name that the message shows when no installer provides the value.
const auto runnerRegistration =
    engine::RegisterComponent<Runner>("TestRunner").Inject(&Runner::_config, "_config");

// A content folder written for one test.
class ContentFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for folders within one program. Anything left under that name by an earlier process is
    // removed first.
    ContentFolder() {
        _root = fs::temp_directory_path() /
                ("plugline-content-" + std::to_string(::getpid()) + "-" + std::to_string(_counter++));
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~ContentFolder() { fs::remove_all(_root); }
    // Missing parent folders are made on the way, and an existing file is replaced. The stream
    // closes at the end of the statement, so the text is on disk before a database reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative) << text;
    }
    const fs::path& Root() const { return _root; }

private:
    static inline int _counter = 0;
    fs::path _root;
};

// Loads and checks a folder with a new database and gives back the message of the first fault.
// Only ContentError is caught; any other exception goes on to the test and fails it.
std::string LoadError(const fs::path& root) {
    engine::ContentDatabase content(root);
    try {
        content.LoadAll();
        content.CheckAll();
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    // Reaching this point means that neither step threw. The callers look for a particular
    // message, so content that is wrongly accepted fails their test.
    return "";
}

// "Fast" names "Slow", which stands after it in the file, so a reference has to work whatever the
// order in which the assets are written.
TEST(ContentFiles, AssetsStartAtTheirDefaultsAndReferToEachOther) {
    ContentFolder folder;
    folder.Write("config/speed.json", R"({"assets": [
        {"type": "TestSpeedConfig", "id": "Fast", "speed": 9, "fallback": "Slow"},
        {"type": "TestSpeedConfig", "id": "Slow"}
    ]})");
    folder.Write("config/SpeedInstaller.json", R"({"type": "TestSpeedInstaller", "config": "Fast"})");
    engine::ContentDatabase content(folder.Root());
    content.LoadAll();
    auto* fast = content.Find<SpeedConfig>("Fast");
    auto* slow = content.Find<SpeedConfig>("Slow");
    // Both pointers are checked before they are used, so a missing asset ends the test with a
    // failure and not a crash.
    ASSERT_TRUE(fast && slow);
    EXPECT_FLOAT_EQ(fast->speed, 9.0f);
    EXPECT_EQ(fast->lives, 3);
    EXPECT_FLOAT_EQ(slow->speed, 2.5f);
    EXPECT_EQ(fast->fallback, slow);
    // A single-asset file takes its id from the file name.
    EXPECT_NE(content.Find<SpeedInstaller>("SpeedInstaller"), nullptr);
}

// One row of the table: a single file to write, and the start of the message it must cause. The
// name is only used to tell which row failed.
struct FileErrorCase {
    const char* name;
    const char* file;
    const char* text;
    const char* expected;  // in the message, along with the file name
};

// A fault in the JSON text itself is given with a line, and a fault in its meaning with a JSON
// Pointer path. In such a path a slash inside a key is written "~1", so "boards/One" appears as
// "boards~1One". The number cases lie just outside what the types can hold: 1e500 is more than a
// double can store, 5000000000 and -3e9 do not fit a 32-bit int, and 18446744073709551615 is the
// largest unsigned 64-bit value, which would turn into -1 if it were simply converted. The byte FF
// never occurs in valid UTF-8.
const FileErrorCase kFileErrors[] = {
    {"malformed JSON", "config/broken.json", "{\"type\": \"TestSpeedConfig\",\n \"speed\": }",
     "content/config/broken.json: malformed JSON near line 2"},
    {"unknown asset type", "config/odd.json", R"({"type": "NoSuchConfig"})",
     "content/config/odd.json at /type: unknown configuration asset type"},
    {"unknown asset field", "config/odd.json", R"({"type": "TestSpeedConfig", "sped": 1})",
     "content/config/odd.json at /sped: unknown field \"sped\""},
    {"wrong value kind in an asset", "config/odd.json", R"({"type": "TestSpeedConfig", "lives": "many"})",
     "content/config/odd.json at /lives: expected a whole number"},
    {"installer without config", "config/Inst.json", R"({"type": "TestSpeedInstaller"})",
     "content/config/Inst.json at /config: the installer's config is not set"},
    {"scene naming a missing installer", "scenes/Main.json",
     R"({"name": "Main", "installers": ["Ghost"], "objects": []})",
     "content/scenes/Main.json at /installers/0: no configuration asset with id \"Ghost\""},
    {"scene component that nothing injects", "scenes/Main.json",
     R"({"name": "Main", "objects": [{"name": "R", "components": [{"type": "TestRunner"}]}]})",
     "content/scenes/Main.json at /objects/0/components/0: TestRunner needs a TestSpeedConfig injected into "
     "_config"},
    {"bad template in the folder", "templates/boxes/Box.json",
     R"({"components": [{"type": "TestRunner", "speed": 1}]})",
     "content/templates/boxes/Box.json at /components/0/speed: unknown field"},
    {"fault inside a template carried by a config file", "config/stage.json",
     R"({"templates": {"boards/One": {"components": [{"type": "TestRunner", "speed": 1}]}}})",
     "content/config/stage.json at /templates/boards~1One/components/0/speed: unknown field"},
    {"file templates that are not an object", "config/stage.json", R"({"templates": ["boards/One"]})",
     "content/config/stage.json at /templates: expected an object of templates by path"},
    {"unknown layer in the project", "project.json", R"({"layers": "Ground"})",
     "content/project.json at /layers: expected a list"},
    // Faults the JSON library finds past the syntax are faults of the file too, with a line.
    {"number too large in a config", "config/big.json", "{\"type\": \"TestSpeedConfig\",\n \"speed\": 1e500}",
     "content/config/big.json: malformed JSON near line 2"},
    {"number too large in a template", "templates/big.json", R"({"name": "B", "position": [1e500, 0, 0]})",
     "content/templates/big.json: malformed JSON near line 1"},
    {"number too large in a scene", "scenes/Main.json", "{\"name\": \"Main\",\n\n \"objects\": [-1e999]}",
     "content/scenes/Main.json: malformed JSON near line 3"},
    {"number too large in the project", "project.json", R"({"layers": [], "x": 1E+400})",
     "content/project.json: malformed JSON near line 1"},
    // A whole number that does not fit its field is a fault, never a wrapped or undefined value.
    {"whole number written huge", "config/odd.json",
     R"({"type": "TestSpeedConfig", "lives": 466666666666666666666666})",
     "content/config/odd.json at /lives: the whole number 4.666666666666667e+23 is out of range"},
    {"whole number past the field's range", "config/odd.json",
     R"({"type": "TestSpeedConfig", "lives": 5000000000})",
     "content/config/odd.json at /lives: the whole number 5000000000 is out of range"},
    {"whole number below the field's range", "config/odd.json",
     R"({"type": "TestSpeedConfig", "lives": -3e9})",
     "content/config/odd.json at /lives: the whole number -3000000000.0 is out of range"},
    {"whole number past every integer", "config/odd.json",
     R"({"type": "TestSpeedConfig", "lives": 18446744073709551615})",
     "content/config/odd.json at /lives: the whole number 18446744073709551615 is out of range"},
    {"invalid UTF-8 in a text", "config/utf.json", "{\"type\": \"TestSpeedConfig\", \"id\": \"\xff\"}",
     "content/config/utf.json: malformed JSON near line 1"},
};

TEST(ContentFiles, EachFaultGivesOneMessageWithFileAndPlace) {
    for (const auto& c : kFileErrors) {
        SCOPED_TRACE(c.name);
        // The folder is made anew for each row and removed at the end of the pass, so the file of
        // one row cannot cause the fault of the next.
        ContentFolder folder;
        folder.Write(c.file, c.text);
        // Scenes need the installer kinds to exist to be about the one fault under test.
        const std::string message = LoadError(folder.Root() / "");
        // The table writes the folder as "content". Those seven characters are cut off and the
        // real folder name is put in front, so "content/config/odd.json at /type" becomes the temp
        // name followed by "/config/odd.json at /type".
        const std::string relative = std::string(c.expected);
        // The message starts at the content folder's own name, which is a temp name here.
        const std::string expected =
            folder.Root().filename().string() + relative.substr(std::string("content").size());
        // The expected text only has to be contained in the message, because many rows give just
        // its beginning.
        EXPECT_NE(message.find(expected), std::string::npos)
            << "message: " << message << "\nexpected: " << expected;
    }
}

// Four files have one fault each and a fifth has none. The collecting call must carry on past each
// fault, both while reading files and while checking what they hold.
TEST(ContentFiles, TheCheckerReportsEveryFaultNotJustTheFirst) {
    ContentFolder folder;
    folder.Write("config/a.json", R"({"type": "TestSpeedConfig", "sped": 1})");
    folder.Write("config/b.json", R"({"type": "TestSpeedConfig", "lives": "many"})");
    folder.Write("templates/broken.json", "{");
    folder.Write("templates/odd.json", R"({"components": [{"type": "Nope"}]})");
    folder.Write("templates/fine.json", R"({"name": "Fine"})");
    engine::ContentDatabase content(folder.Root());
    const auto errors = content.LoadAndCheckAllCollecting();
    std::vector<std::string> where;
    // Only the places are compared, so the wording of a message can change without breaking this
    // test.
    for (const auto& e : errors) where.push_back(e.Where().Describe());
    const std::string base = folder.Root().filename().string();
    // The order is part of the check. The template that cannot be parsed comes first, then the two
    // config files by name, and last the template that parses but names an unknown component type.
    EXPECT_EQ(where,
              (std::vector<std::string>{base + "/templates/broken.json", base + "/config/a.json at /sped",
                                        base + "/config/b.json at /lives",
                                        base + "/templates/odd.json at /components/0/type"}));
    // The template without a fault must still be usable after the other files have failed.
    EXPECT_TRUE(content.HasTemplate("fine"));
}

// The largest double is about 1.8e308, so both 1e500 and 2e308 are too big to read. Such a number
// must count as a fault of its own file and not break off the whole check.
TEST(ContentFiles, AHugeNumberIsOneFaultAmongOthersAndTheCheckGoesOn) {
    ContentFolder folder;
    folder.Write("config/a.json", R"({"type": "TestSpeedConfig", "speed": 1e500})");
    folder.Write("config/b.json", R"({"type": "TestSpeedConfig", "lives": "many"})");
    folder.Write("templates/huge.json", R"({"name": "H", "position": [0, 2e308, 0]})");
    folder.Write("templates/fine.json", R"({"name": "Fine"})");
    engine::ContentDatabase content(folder.Root());
    // The list is declared outside the assertion so that it can still be read after the assigning
    // statement inside the macro.
    std::vector<engine::ContentError> errors;
    ASSERT_NO_THROW(errors = content.LoadAndCheckAllCollecting());
    std::vector<std::string> where;
    for (const auto& e : errors) where.push_back(e.Where().Describe());
    const std::string base = folder.Root().filename().string();
    // The two files with numbers that are too large are named without a path inside them, since
    // they fail while being parsed. The wrong value kind in b.json is found later and has its
    // place.
    EXPECT_EQ(where, (std::vector<std::string>{base + "/templates/huge.json", base + "/config/a.json",
                                               base + "/config/b.json at /lives"}));
    EXPECT_TRUE(content.HasTemplate("fine"));
}

// A content folder that is missing, empty, not a folder or unreadable says exactly that, naming it.
TEST(ContentFiles, AContentFolderThatIsNotThereSaysSo) {
    // Four kinds of unusable root are set up inside one real folder, so that they are all cleaned
    // up together.
    ContentFolder folder;
    folder.Write("plain-file", "x");
    fs::create_directories(folder.Root() / "empty");
    // A folder holding only notes counts as empty, because what matters is whether there is
    // content in it and not whether there are files.
    fs::create_directories(folder.Root() / "only-notes");
    folder.Write("only-notes/README.md", "notes");
    struct Case {
        const char* name;
        fs::path root;
        const char* expected;
    };
    const Case cases[] = {
        {"missing", folder.Root() / "nowhere", "the content folder does not exist"},
        {"empty", folder.Root() / "empty", "the content folder is empty"},
        {"no content in it", folder.Root() / "only-notes", "the content folder is empty"},
        {"a file", folder.Root() / "plain-file", "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = LoadError(c.root);
        // These messages begin with the full path of the folder, unlike faults in a file, which
        // begin with the folder's own name.
        EXPECT_EQ(message.rfind(c.root.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // The collecting call throws here as well. Without a usable folder there is nothing to go
        // on with, so the fault is not put in the list.
        engine::ContentDatabase content(c.root);
        EXPECT_THROW(content.LoadAndCheckAllCollecting(), engine::ContentError);
    }
}

TEST(ContentFiles, AnUnreadableContentFolderSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads folders whatever their permissions";
    ContentFolder folder;
    folder.Write("scenes/Loader.json", R"({"name": "Loader"})");
    // With all permissions taken away the folder still exists but cannot be listed, which has to
    // give a different message from a missing or an empty one.
    fs::permissions(folder.Root(), fs::perms::none);
    const std::string message = LoadError(folder.Root());
    // The rights are given back before anything is checked, because the folder could not be
    // cleaned up without them.
    fs::permissions(folder.Root(), fs::perms::owner_all);
    EXPECT_NE(message.find(folder.Root().string() + ": the content folder cannot be read"), std::string::npos)
        << message;
}

TEST(ContentFiles, ConfigFilesMayCarryTemplatesButNotRedefineOne) {
    ContentFolder folder;
    folder.Write("templates/boards/One.json", R"({"name": "One"})");
    folder.Write("config/stage.json", R"({"assets": [{"type": "TestSpeedConfig", "speed": 4}],
                                          "templates": {"boards/Two": {"name": "Two"}}})");
    {
        // This database has its own scope and is gone before the clashing file is written.
        // LoadError below then reads the folder from the start.
        engine::ContentDatabase content(folder.Root());
        content.LoadAll();
        content.CheckAll();
        // The key inside "templates" is the full path of the template, so one from a config file
        // is found in the same way as one from the templates folder.
        ASSERT_TRUE(content.HasTemplate("boards/Two"));
        EXPECT_EQ(content.Template("boards/Two").root.name, "Two");
        // A single asset beside the templates still takes its file's name as id.
        ASSERT_NE(content.Find<SpeedConfig>("stage"), nullptr);
        EXPECT_EQ(content.Find<SpeedConfig>("stage")->speed, 4.0f);
    }
    // "boards/One" already has a file under templates. The message must give both places: the
    // entry that came second and the file that defined the template first.
    folder.Write("config/clash.json", R"({"templates": {"boards/One": {"name": "Again"}}})");
    const std::string message = LoadError(folder.Root());
    EXPECT_NE(
        message.find(
            "config/clash.json at /templates/boards~1One: template \"boards/One\" is already defined in"),
        std::string::npos)
        << message;
    EXPECT_NE(message.find("templates/boards/One.json"), std::string::npos) << message;
}

TEST(ContentFiles, AssetsUnderAFolderComeInFileOrderAndSeeEveryOtherAsset) {
    ContentFolder folder;
    // Written out of order: the listing follows the paths, then the order inside a file.
    folder.Write("config/levels/b/Late.json", R"({"type": "TestSpeedConfig"})");
    folder.Write(
        "config/levels/a.json",
        R"({"assets": [{"type": "TestSpeedConfig", "id": "Z"}, {"type": "TestSpeedConfig", "id": "A"}]})");
    // The name "levels2" begins with "levels" but is a different folder, so its asset must stay
    // out of the list. Top.json lies above the folder and stays out too.
    folder.Write("config/levels2/Outside.json", R"({"type": "TestSpeedConfig"})");
    folder.Write("config/Top.json", R"({"type": "TestSpeedConfig"})");
    engine::ContentDatabase content(folder.Root());
    content.LoadAll();
    std::vector<std::string> ids;
    for (SpeedConfig* config : content.AssetsUnder<SpeedConfig>("levels")) ids.push_back(config->Id());
    // The file a.json sorts before b/Late.json. "Z" comes before "A" because that is how the file
    // lists them; the ids themselves are not sorted.
    EXPECT_EQ(ids, (std::vector<std::string>{"Z", "A", "Late"}));
}

// There is no expected message here: a fault in the content makes LoadAll or CheckAll throw, and
// the test framework reports that as a failure with its text.
TEST(ContentFiles, TheShippedContentLoadsAndChecks) {
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    content.LoadAll();
    content.CheckAll();
    EXPECT_TRUE(content.HasScene("Loader"));
    EXPECT_TRUE(content.HasScene("Main"));
    EXPECT_EQ(content.StartScene(), "Loader");
}

}  // namespace
