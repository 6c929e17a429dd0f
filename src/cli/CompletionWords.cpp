// What the synopses' placeholders stand for, for shell completion.
#include "cli/Tool.h"
#include "core/codepages/Recode.h"

namespace bq::cli {
namespace {

std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kCodePageCount; ++i) names.push_back(CodePageName(static_cast<CodePage>(i)));
    names.push_back("UTF-8"); // a page name wherever one is accepted
    return names;
}

const PlaceholderRegistrar kFrom({"FROM", PageNames});
const PlaceholderRegistrar kTo({"TO", PageNames});
const PlaceholderRegistrar kPage({"PAGE", PageNames});
const PlaceholderRegistrar kConverter({"NAME", ConverterNames});

} // namespace
} // namespace bq::cli
