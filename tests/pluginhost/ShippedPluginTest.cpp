// The plugin that comes with the program: registered by the shipped conf/Plugins.ini
// and sorting lines in Russian alphabetical order.
#include "PluginTestSupport.h"

#include "core/codec/Cp1251.h"
#include "core/extensions/ExtensionLists.h"

namespace {

using bqtest::Lines;
using bqtest::LinesDocument;
using bqtest::PluginTest;

// Plugin documents hold Windows-1251 bytes, while the literals here are UTF-8, so both input and
// expected lines pass through this.
Lines Cp1251(const Lines& utf8) {
    Lines out;
    for (const std::string& l : utf8)
        out.push_back(bq::Utf8ToCp1251(l));
    return out;
}

TEST_F(PluginTest, ShippedListRegistersTheSortPluginByProgramRelativePath) {
    const auto rows = bq::ReadRegisteredFiles(std::string(BRISQUILL_DATA) + "/conf/Plugins.ini",
                                              bq::ExtensionList::Plugins);
    // Stops the test here on a wrong count, because rows[0] is read below.
    ASSERT_EQ(rows.size(), 1u);
    const std::string path =
        bq::ResolveRegisteredPath(std::string(BRISQUILL_SHIPPED_PLUGINS) + "/..", rows[0].file);
    const bq::PluginProbe p = host_.Probe(path);
    EXPECT_TRUE(p.isPlugin) << path;
    // The registered name must match the plugin's own caption byte for byte, before any
    // conversion.
    EXPECT_EQ(p.caption, rows[0].name);
    EXPECT_EQ(bq::Cp1251ToUtf8(p.caption), "Сортировать строки");
}

TEST_F(PluginTest, SortLinesOrdersAlphabeticallyIgnoringCase) {
    const std::string plugin = std::string(BRISQUILL_SHIPPED_PLUGINS) + "/SortLines.so";
    // Plain byte order would fail here: Windows-1251 places Ё before А, yet "Ёж" must follow both
    // forms of "ель". Those two differ only in case and keep their input order. The empty line
    // comes first and Latin words precede Russian ones.
    LinesDocument doc(Cp1251({"яблоко", "Ёж", "банан", "ель", "Апельсин", "zebra", "Apple", "", "Ель"}));
    const bq::PluginResult r = host_.RunPlugin(plugin, doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(doc.lines, Cp1251({"", "Apple", "zebra", "Апельсин", "банан", "ель", "Ель", "Ёж", "яблоко"}));

    LinesDocument selected({"x"});
    // With a selection present, the sorted text comes back through ReplaceSelection. Were the
    // nothing after the final break taken as a fourth line, it would sort to the front, as the
    // empty line does above.
    selected.selection = "b\r\nA\r\nc\r\n"; // whole lines selected: the final break stays last
    EXPECT_TRUE(host_.RunPlugin(plugin, selected, {}).ok);
    EXPECT_EQ(selected.replacedSelections, std::vector<std::string>{"A\r\nb\r\nc\r\n"});
}

} // namespace
