#pragma once
// The one save dialog shared by the export commands: what its filter, default
// extension and title are after each command has used it. Texts are UTF-8, as
// the dialog shows them.
#include <string>
#include <string_view>

namespace bq {

struct ExportDialogSetup {
    std::string filter;           // "Label|patterns|Label|patterns", patterns split by ';'
    std::string defaultExtension; // without the dot, added to a name typed without one
    std::string title;            // empty: the platform's own caption
    bool operator==(const ExportDialogSetup&) const = default;
};

enum class ExportDialogEvent {
    HtmlExportStarts,       // "Экспорт в HTML" prepares the dialog
    RtfExportStarts,        // "Экспорт в RTF" prepares the dialog
    HtmlRtfExportEnds,      // either of them ends, written or cancelled
    OtherFilesExportStarts, // "Экспорт в другие файлы" sets its title only
};

// The filters the HTML and RTF writers offer.
inline constexpr std::string_view kHtmlExportFilter = "HTML Document (*.htm,*.html)|*.htm;*.html";
inline constexpr std::string_view kRtfExportFilter = "Rich Text Format (*.rtf)|*.rtf";

// Before any export has run.
ExportDialogSetup InitialExportDialog();
ExportDialogSetup NextExportDialog(const ExportDialogSetup& now, ExportDialogEvent event);

// The filters are turned into the dialog's own by core/formats/DialogFilter.h.

// `path` with "." + extension added when its file name has no full stop (and an
// extension is given), as the dialog does for a name typed without one.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

} // namespace bq
