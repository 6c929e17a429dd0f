/*
 * Works out the settings of the shared save dialog without keeping any state: the caller holds the
 * current setup, passes it in with an event and takes the result as the next one. A separate
 * helper completes the chosen path.
 */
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
        // Starting from a copy keeps the filter and extension left by the previous event: "txt"
        // after an HTML or RTF export has ended, "pas" if none has run.
        ExportDialogSetup next = now;
        next.title = "Экспорт в другие файлы...";
        return next;
    }
    }
    return now;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string out(path);
    // Only the part after the last slash is searched, so "/a.b/page" with "html" becomes
    // "/a.b/page.html", while "page." and a path ending in a slash stay as they are.
    if (!extension.empty() && !name.empty() && name.find('.') == std::string_view::npos) {
        out += '.';
        out += extension;
    }
    return out;
}

} // namespace bq
