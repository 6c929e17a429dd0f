// Which libraries are plugins, their captions, and the items of the plugins menu.
#include "PluginTestSupport.h"

#include <chrono>
#include <filesystem>

namespace {

using bqtest::PluginTest;
using Item = bq::PluginMenuItem;

// IsMyPlugin, Probe and GetPluginMenuCaption are asked about the same paths and have to agree. The
// bad ones include a text file and a folder with a library's extension, so the name alone must not
// decide.
TEST_F(PluginTest, OnlyLibrariesExportingMarkerAndCaptionArePlugins) {
    Put(Path("text.so"), "not a library\n");
    std::filesystem::create_directory(Path("folder.so"));
    struct Case {
        std::string path;
        bool plugin;
        std::string caption;
    } cases[] = {
        {Plugin("InitExample"), true, "Init example"},
        {Plugin("EditLineExample"), true, "EditLine example"},
        {Plugin("AboutExample"), true, "About example"}, // no entry point, still a plugin
        {Plugin("NotAPlugin"), false, ""},               // GetCaption without BRQVPlugin
        {Path("missing.so"), false, ""},
        {Path("text.so"), false, ""},
        {Path("folder.so"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host_.IsMyPlugin(c.path), c.plugin);
        const bq::PluginProbe p = host_.Probe(c.path);
        EXPECT_EQ(p.isPlugin, c.plugin);
        EXPECT_EQ(p.caption, c.caption);
        if (c.plugin) {
            EXPECT_EQ(host_.GetPluginMenuCaption(c.path), c.caption);
        }
    }
}

// Five paths give three items: the absent file and the library without the marker drop out, while
// the repeated plugin stays twice. Duplicates are not merged and nothing is sorted.
TEST_F(PluginTest, MenuHoldsValidPluginsInRegisteredOrder) {
    const std::string editLine = Plugin("EditLineExample"), init = Plugin("InitExample");
    EXPECT_EQ(host_.MenuItems({editLine, Path("gone.so"), Plugin("NotAPlugin"), init, editLine}),
              (std::vector<Item>{
                  {editLine, "EditLine example"}, {init, "Init example"}, {editLine, "EditLine example"}}));
    EXPECT_TRUE(host_.MenuItems({Plugin("NotAPlugin"), Path("gone.so")}).empty());
    EXPECT_TRUE(host_.MenuItems({}).empty());
}

TEST_F(PluginTest, PluginHangingInGetCaptionIsLeftOutOfTheMenu) {
    setenv("BRQV_HANG_CAPTION", "1", 1);
    // 300 milliseconds per check keep the test short; the bound of five seconds at the end leaves
    // room for the repeated checks on a slow machine.
    host_.SetCheckTimeout(300);
    const auto start = std::chrono::steady_clock::now();
    const std::string hang = Plugin("HangExample"), parse = Plugin("ParseExample");
    EXPECT_EQ(host_.MenuItems({hang, parse}), (std::vector<Item>{{parse, "Parse example"}}));
    EXPECT_EQ(host_.GetPluginMenuCaption(hang), "");
    EXPECT_TRUE(host_.IsMyPlugin(hang)); // the exports are there; only the caption hangs
    // The variable belongs to the whole process and would make later tests hang too. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    unsetenv("BRQV_HANG_CAPTION");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Without its runner the host answers false even for a good plugin, so IsMyPlugin cannot tell the
// two cases apart. The failure code of RunPlugin can, and its message names the runner's path.
TEST_F(PluginTest, MissingRunnerIsReportedAsSuch) {
    const bq::PluginHost broken(Path("no-runner"));
    EXPECT_FALSE(broken.IsMyPlugin(Plugin("InitExample")));
    bqtest::LinesDocument doc({"a"});
    const bq::PluginResult r = broken.RunPlugin(Plugin("EditLineExample"), doc, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, bq::PluginFailure::RunnerNotStarted);
    EXPECT_NE(r.message.find(Path("no-runner")), std::string::npos) << r.message;
    EXPECT_EQ(doc.lines, bqtest::Lines{"a"});
}

} // namespace
