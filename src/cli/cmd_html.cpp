// brisquill-tool: the HTML tools.
#include "cli/Tool.h"

#include "core/html/HtmlText.h"

namespace bq::cli {

namespace {

// Reads one text, from a file or the default input, and writes what StripHtml makes of it in a
// single pass.
int RunStripTags(Context& ctx) {
    ctx.WriteText(StripHtml(ctx.ReadText(ctx.OptionalFile(0))));
    return 0;
}

const Registrar kStripTags({"strip-tags", "strip-tags [FILE]",
                            "removes tags, decodes &nbsp; &reg &copy, collapses blanks", RunStripTags});

} // namespace

} // namespace bq::cli
