#include "core/export/ExportDialogSetup.h"

namespace bq {

ExportDialogSetup InitialExportDialog() {
    return {"HTML files (*.htm; *.html; shtm; *.shtml)|*.htm; *.html; *.shtm; *.shtml|RTF file (*.rtf)|*.rtf|"
            "All files (*.*)|*.*",
            "pas", ""};
}

ExportDialogSetup NextExportDialog(const ExportDialogSetup& now, ExportDialogEvent event) {
    switch (event) {
    case ExportDialogEvent::HtmlExportStarts:
        return {std::string(kHtmlExportFilter), "html", "Экспортировать в HTML как..."};
    case ExportDialogEvent::RtfExportStarts:
        return {std::string(kRtfExportFilter), "rtf", "Экспортировать в RTF как..."};
    case ExportDialogEvent::HtmlRtfExportEnds:
        return {"Все файлы|*.*", "txt", "Сохранить как..."};
    case ExportDialogEvent::OtherFilesExportStarts: {
        ExportDialogSetup next = now;
        next.title = "Экспорт в другие файлы...";
        return next;
    }
    }
    return now;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The next '|'-separated field, consuming it and its separator.
std::string_view Field(std::string_view& rest) {
    const std::size_t bar = rest.find('|');
    const std::string_view field = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    return field;
}

} // namespace

std::vector<DialogFilterEntry> ParseDialogFilter(std::string_view filter) {
    std::vector<DialogFilterEntry> entries;
    std::string_view rest = filter;
    while (!rest.empty()) {
        DialogFilterEntry e;
        e.label = std::string(Trim(Field(rest)));
        std::string_view patterns = Field(rest);
        while (!patterns.empty()) {
            const std::size_t semi = patterns.find(';');
            const std::string_view p = Trim(patterns.substr(0, semi));
            if (!p.empty()) e.patterns.emplace_back(p);
            patterns = semi == std::string_view::npos ? std::string_view() : patterns.substr(semi + 1);
        }
        if (e.patterns.empty()) e.patterns.emplace_back("*");
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string QtNameFilters(std::string_view filter) {
    std::string out;
    for (const DialogFilterEntry& e : ParseDialogFilter(filter)) {
        std::string_view label = e.label;
        if (!label.empty() && label.back() == ')') {
            const std::size_t open = label.rfind('(');
            if (open != std::string_view::npos) label = Trim(label.substr(0, open));
        }
        if (!out.empty()) out += ";;";
        out += label;
        out += " (";
        for (std::size_t k = 0; k < e.patterns.size(); ++k)
            out += (k ? " " : "") + e.patterns[k];
        out += ")";
    }
    return out;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string out(path);
    if (!extension.empty() && !name.empty() && name.find('.') == std::string_view::npos) {
        out += '.';
        out += extension;
    }
    return out;
}

} // namespace bq
