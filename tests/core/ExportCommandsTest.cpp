// The pure parts of the export and mail commands: the mailto: address and the
// shared export dialog's setup.
#include "core/export/ExportDialogSetup.h"
#include "core/formats/DialogFilter.h"
#include "core/export/MailAddress.h"

#include <gtest/gtest.h>

#include <string>

using namespace bq;

// Each byte of the UTF-8 form is encoded by itself: 0xCF becomes D0 9F and then %D0%9F. A space is
// %20, never a plus, and the characters -._~ stay as they are. The subject comes before the body,
// and an empty part is left out, down to the bare "mailto:" without a question mark. Unlike saving
// a document, no final break is added: "j" stays last.
TEST(MailAddress, BodyIsPercentEncodedUtf8WithCrLfBreaks) {
    const struct {
        std::string text, subject;
        std::string url;
    } cases[] = {
        // "Привет, мир!" and a second line, in Windows-1251.
        {"\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0!\r\nline 2\r\n", "",
         "mailto:?body=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%2C%20%D0%BC%D0%B8%D1%80%21%0D%0Aline%202%0D%0A"},
        // Characters that mean something in an address are encoded; LF or CR alone become CR LF.
        {"a&b=c?d#e+f%g/h\ni\rj", "", "mailto:?body=a%26b%3Dc%3Fd%23e%2Bf%25g%2Fh%0D%0Ai%0D%0Aj"},
        {"\xb8\xa8 \x88 -._~", "", "mailto:?body=%D1%91%D0%81%20%E2%82%AC%20-._~"},
        {"text", "\xd2\xe5\xec\xe0 & co", "mailto:?subject=%D0%A2%D0%B5%D0%BC%D0%B0%20%26%20co&body=text"},
        {"", "", "mailto:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailtoUrl(c.text, c.subject), c.url) << c.text;
}

// A text too long for an address is refused whole, never cut short.
TEST(MailAddress, RefusesWhatDoesNotFit) {
    const std::string cyrillic(100, '\xe0'); // "а" is six characters encoded
    // The prefix has 13 characters and the body 100 * 6, so the address is exactly 613 long. The
    // limit is inclusive: 613 passes and 612 is refused.
    const std::size_t fits = std::string("mailto:?body=").size() + 600;
    ASSERT_TRUE(MailtoUrl(cyrillic, "", fits));
    EXPECT_EQ(MailtoUrl(cyrillic, "", fits)->size(), fits);
    EXPECT_EQ(MailtoUrl(cyrillic, "", fits - 1), std::nullopt);
    // Letters encode one to one, so the body alone fills the limit and the prefix pushes it over.
    EXPECT_EQ(MailtoUrl(std::string(kMailtoMaxLength, 'a')), std::nullopt);
    // With the default limit, 9000 letters make 54013 characters and pass, while 18000 make 108013
    // and are refused.
    const std::string page(9000, '\xe0');
    EXPECT_EQ(MailtoUrl(page + page), std::nullopt);
    EXPECT_TRUE(MailtoUrl(page));
}

// The dialog the three export commands share: what it offers after each of them.
TEST(ExportDialogSetup, FollowsTheCommandsThatUsedIt) {
    using E = ExportDialogEvent;
    const ExportDialogSetup initial = InitialExportDialog();
    EXPECT_EQ(initial.defaultExtension, "pas");
    EXPECT_EQ(initial.filter, "HTML files (*.htm; *.html; shtm; *.shtml)|*.htm; *.html; *.shtm; *.shtml|"
                              "RTF file (*.rtf)|*.rtf|All files (*.*)|*.*");
    const ExportDialogSetup html{"HTML Document (*.htm,*.html)|*.htm;*.html", "html",
                                 "Экспортировать в HTML как..."};
    const ExportDialogSetup rtf{"Rich Text Format (*.rtf)|*.rtf", "rtf", "Экспортировать в RTF как..."};
    // Left behind when an HTML or RTF export ends, whether or not it was cancelled, so the next
    // command starts from here and not from the initial setup.
    const ExportDialogSetup after{"Все файлы|*.*", "txt", "Сохранить как..."};
    // The outcome depends on the order of events. OtherFilesExportStarts changes only the title
    // and keeps the filter and extension it finds: "pas" at first, "txt" after an export. The HTML
    // and RTF starts replace all three fields, whatever came before.
    const struct {
        const char* what;
        std::vector<E> events;
        ExportDialogSetup result;
    } cases[] = {
        {"other files before any export keeps the first filter and .pas",
         {E::OtherFilesExportStarts},
         {initial.filter, "pas", "Экспорт в другие файлы..."}},
        {"HTML export prepares its own", {E::HtmlExportStarts}, html},
        {"RTF export prepares its own", {E::RtfExportStarts}, rtf},
        {"after an HTML export", {E::HtmlExportStarts, E::HtmlRtfExportEnds}, after},
        {"a cancelled RTF export ends the same way", {E::RtfExportStarts, E::HtmlRtfExportEnds}, after},
        {"other files after an export offers all files and .txt",
         {E::HtmlExportStarts, E::HtmlRtfExportEnds, E::OtherFilesExportStarts},
         {"Все файлы|*.*", "txt", "Экспорт в другие файлы..."}},
        {"an export after other files sets everything again",
         {E::OtherFilesExportStarts, E::RtfExportStarts},
         rtf},
    };
    for (const auto& c : cases) {
        // Every case starts again from the initial setup, so no case depends on another.
        ExportDialogSetup s = initial;
        for (E e : c.events)
            s = NextExportDialog(s, e);
        EXPECT_EQ(s, c.result) << c.what;
    }
    EXPECT_EQ(kHtmlExportFilter, html.filter);
    EXPECT_EQ(kRtfExportFilter, rtf.filter);
}

TEST(ExportDialogSetup, FiltersInQtFormAndDefaultExtension) {
    // What the dialog offers for each filter the export commands set.
    using Filters = std::vector<std::string>;
    // The pattern list in the label is replaced by the real patterns, separated by spaces, which
    // is why "shtm" comes out as "*.shtm". The pattern "*.*" becomes "*", so names without a dot
    // match too.
    EXPECT_EQ(QtNameFilters(InitialExportDialog().filter),
              (Filters{"HTML files (*.htm *.html *.shtm *.shtml)", "RTF file (*.rtf)", "All files (*)"}));
    EXPECT_EQ(QtNameFilters(kHtmlExportFilter), Filters{"HTML Document (*.htm *.html)"});
    EXPECT_EQ(QtNameFilters("Все файлы|*.*"), Filters{"Все файлы (*)"});
    EXPECT_EQ(QtNameFilters(""), Filters{});

    // The extension is added only when the last part of the path has no dot. The dot in the folder
    // "v1.2" does not count, while the leading dot of ".profile" does. An empty extension or a
    // path ending in a slash leaves the path unchanged.
    const struct {
        const char *path, *ext, *result;
    } names[] = {
        {"/tmp/notes", "txt", "/tmp/notes.txt"},
        {"/tmp/notes", "pas", "/tmp/notes.pas"},
        {"/tmp/notes.html", "txt", "/tmp/notes.html"},
        {"/tmp/v1.2/notes", "txt", "/tmp/v1.2/notes.txt"},
        {"/tmp/.profile", "txt", "/tmp/.profile"},
        {"/tmp/notes", "", "/tmp/notes"},
        {"/tmp/", "txt", "/tmp/"},
    };
    for (const auto& n : names)
        EXPECT_EQ(WithDefaultExtension(n.path, n.ext), n.result) << n.path;
}
