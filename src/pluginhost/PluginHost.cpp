/*
 * Turns a request about a plugin library into a conversation with one RunnerSession, made for that
 * request and ended with Finish, and turns its outcome into a caption, a probe or a PluginResult.
 * The checks need only the export flags and the caption, under the short check timeout. RunPlugin
 * picks one entry point from the flags, feeds it the document through PluginText and writes back
 * what comes out. Results go into the text as they arrive, so a failure halfway through a
 * line-by-line run leaves earlier lines changed, and the message says how many were done. The
 * calls depend on order: Start comes before the flags are read, and success is reported only after
 * Finish.
 */
#include "pluginhost/PluginHost.h"

#include <filesystem>

namespace bq {

using runner::Tag;

namespace {

// The runner must load this very file, whatever its current folder or the library
// search path.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path then goes on as it was
    // given.
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

// Only one entry point runs per click: a library with both Init and Parse gets Init, and its Parse
// is not called. The flags are read after Start has succeeded.
PluginEntry ChooseEntry(const RunnerSession& s) {
    if (s.Has(runner::kHasInit)) return PluginEntry::Init;
    if (s.Has(runner::kHasEditText)) return PluginEntry::EditText;
    if (s.Has(runner::kHasEditLine)) return PluginEntry::EditLine;
    if (s.Has(runner::kHasParse)) return PluginEntry::Parse;
    if (s.Has(runner::kHasParseEx)) return PluginEntry::ParseEx;
    return PluginEntry::None;
}

// Builds the UTF-8 message without a final line break, so that Failed can add the consequence on a
// line of its own.
std::string Describe(const PluginError& e, const std::string& path, const std::string& runnerPath) {
    const std::string plugin = "Плагин \"" + path + "\" ";
    const std::string detail = e.detail.empty() ? "" : ": " + e.detail;
    switch (e.failure) {
    case PluginFailure::None:
        return {};
    case PluginFailure::RunnerNotStarted:
        return "Не удалось запустить \"" + runnerPath + "\", без которой плагины не работают" + detail + ".";
    case PluginFailure::LoadFailed:
        return "Не удалось загрузить плагин \"" + path + "\"" + detail + ".";
    case PluginFailure::NotExported:
        return plugin + "не содержит нужной функции" + detail + ".";
    case PluginFailure::Crashed:
        return plugin + "завершился аварийно" + detail + ".";
    case PluginFailure::Stopped:
        return plugin + "остановлен.";
    case PluginFailure::TimedOut:
        return plugin + "не ответил вовремя и остановлен.";
    case PluginFailure::BadReply:
        return plugin + "вернул неверные данные" + detail + ".";
    }
    return plugin + "не выполнен.";
}

// Reads the error out of the session, so it must be called while the session that failed still
// exists.
PluginResult Failed(const RunnerSession& s, const std::string& path, const std::string& runnerPath,
                    PluginEntry entry, const std::string& consequence = {}) {
    PluginResult r;
    r.ok = false;
    r.failure = s.Error().failure;
    r.entry = entry;
    r.message = Describe(s.Error(), path, runnerPath);
    if (!consequence.empty()) r.message += "\n" + consequence;
    return r;
}

// Raises the repaint lock for its lifetime, so it is lowered exactly once on every path.
class UpdateLock {
public:
    explicit UpdateLock(PluginText& t) : t_(t) { t_.BeginUpdate(); }
    ~UpdateLock() { t_.EndUpdate(); }
    // A copy would lower the lock a second time when destroyed.
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    PluginText& t_;
};

// Drops everything from the first zero byte on, as a reader of a C string would.
std::string Cut(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return s;
}

// The lines of a line-by-line run that are done, for the message after a failure.
std::string LinesDone(int done, int total, bool appended) {
    return (appended ? "Обработано строк: " : "Изменено строк: ") + std::to_string(done) + " из " +
           std::to_string(total) +
           (appended ? "; добавлены только их результаты." : "; остальные не изменены.");
}

} // namespace

std::vector<std::string> ResultLines(std::string_view result) {
    result = result.substr(0, result.find('\0'));
    if (result.ends_with("\r\n"))
        result.remove_suffix(2);
    else if (result.ends_with('\n') || result.ends_with('\r'))
        result.remove_suffix(1);
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs one step past the last byte so that the end closes the last line, which is also how an
    // empty result yields one empty line. For example, "a\r\n\r\nb\n" loses its final break and
    // gives "a", "" and "b".
    for (size_t i = 0; i <= result.size(); ++i) {
        if (i < result.size() && result[i] != '\r' && result[i] != '\n') continue;
        lines.emplace_back(result.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an
        // empty line.
        if (i + 1 < result.size() && result[i] == '\r' && result[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

PluginHost::PluginHost(std::string runnerPath) : runner_(std::move(runnerPath)) {}

// Sets only the time limit; the other fields of PluginWait keep their defaults.
PluginWait PluginHost::CheckWait() const {
    PluginWait w;
    w.timeoutMs = checkTimeoutMs_;
    return w;
}

bool PluginHost::IsMyPlugin(const std::string& path) const {
    RunnerSession s(runner_, AbsolutePath(path), CheckWait());
    return s.Start() && s.Has(runner::kHasMarker) && s.Has(runner::kHasGetCaption) && s.Finish();
}

std::string PluginHost::GetPluginMenuCaption(const std::string& path) const {
    RunnerSession s(runner_, AbsolutePath(path), CheckWait());
    std::string caption;
    if (!s.Start() || !s.Caption(caption) || !s.Finish()) return {};
    return Cut(caption);
}

// The probe is filled in only after Finish succeeds, so failure at any step returns the default:
// no plugin, empty caption.
PluginProbe PluginHost::Probe(const std::string& path) const {
    RunnerSession s(runner_, AbsolutePath(path), CheckWait());
    PluginProbe p;
    std::string caption;
    if (!s.Start() || !s.Has(runner::kHasMarker) || !s.Has(runner::kHasGetCaption)) return p;
    if (!s.Caption(caption) || !s.Finish()) return p;
    p.isPlugin = true;
    p.caption = Cut(caption);
    return p;
}

// Libraries are probed one after another, so waits add up: at the default 5000 ms, three that hang
// take about 15 s.
std::vector<PluginMenuItem> PluginHost::MenuItems(const std::vector<std::string>& paths) const {
    std::vector<PluginMenuItem> items;
    for (const std::string& path : paths) {
        const PluginProbe p = Probe(path);
        if (p.isPlugin) items.push_back({path, p.caption});
    }
    return items;
}

PluginResult PluginHost::AboutPlugin(const std::string& path, const PluginWait& wait) const {
    RunnerSession s(runner_, AbsolutePath(path), wait);
    PluginResult r;
    // Failure returns a fresh result, so text already received from About is dropped.
    if (!s.Start() || !s.About(&r.aboutText) || !s.Finish()) return Failed(s, path, runner_, PluginEntry::None);
    return r;
}

PluginResult PluginHost::RunPlugin(const std::string& path, PluginText& text, const PluginWindows& windows,
                                   const PluginWait& wait) const {
    RunnerSession s(runner_, AbsolutePath(path), wait);
    if (!s.Start()) return Failed(s, path, runner_, PluginEntry::None);
    PluginResult r;
    r.entry = ChooseEntry(s);
    // Keeps r.changed in the failed result and marks the document modified, because lines written
    // before the failure stay in it.
    auto fail = [&](const std::string& consequence) {
        PluginResult f = Failed(s, path, runner_, r.entry, consequence);
        f.changed = r.changed;
        if (r.changed) text.SetModified(true);
        return f;
    };

    switch (r.entry) {
    case PluginEntry::None:
        // With no known entry point nothing runs, and the result is still ok; entry None tells the
        // caller so.
        break;
    case PluginEntry::Init:
        if (!s.Init(windows.application, windows.mainWindow)) return fail("Текст не изменён.");
        break;
    case PluginEntry::EditText: {
        UpdateLock lock(text);
        const std::string selected = text.SelectedText();
        const bool selection = !selected.empty();
        std::string input = selection ? selected : text.WholeText();
        // The whole text goes as lines joined by CR LF, without a break after the last.
        if (!selection && input.ends_with("\r\n")) input.resize(input.size() - 2);
        std::string out;
        if (!s.Edit(Tag::EditText, input, out)) return fail("Текст не изменён.");
        out = Cut(std::move(out));
        // An unchanged result is not written back: the undo history stays as it was.
        if (out != input) {
            if (selection)
                text.ReplaceSelection(out);
            else
                text.SetWholeText(out);
            r.changed = true;
        }
        break;
    }
    case PluginEntry::EditLine: {
        UpdateLock lock(text);
        const int count = text.LineCount();
        int at = 0; // where original line i now is: earlier results may have added lines
        for (int i = 0; i < count; ++i, ++at) {
            const std::string line = text.GetLine(at);
            std::string out;
            if (!s.Edit(Tag::EditLine, line, out)) return fail(LinesDone(i, count, false));
            std::vector<std::string> lines = ResultLines(out);
            if (lines.size() == 1 && lines[0] == line) continue;
            text.ReplaceLine(at, lines);
            at += static_cast<int>(lines.size()) - 1;
            r.changed = true;
        }
        break;
    }
    case PluginEntry::Parse: {
        // Parse returns no text, so nothing is written and no repaint lock is needed.
        const int count = text.LineCount();
        for (int i = 0; i < count; ++i)
            if (!s.Parse(text.GetLine(i))) return fail("Текст не изменён.");
        break;
    }
    case PluginEntry::ParseEx: {
        UpdateLock lock(text);
        // Taken before the loop adds lines, so the added results do not lengthen the run.
        const int count = text.LineCount();
        for (int i = 0; i < count; ++i) {
            std::string out;
            if (!s.Edit(Tag::ParseEx, text.GetLine(i), out)) return fail(LinesDone(i, count, true));
            for (const std::string& line : ResultLines(out))
                text.AddLine(line);
            // Set even for an empty answer, since that still adds one empty line.
            r.changed = true;
        }
        break;
    }
    }
    if (r.changed) text.SetModified(true);
    // The text is already written by now, so a failure while ending the session does not undo it,
    // and the message says the changes are in.
    if (!s.Finish()) return fail(r.changed ? "Изменения, сделанные плагином, внесены в текст." : "");
    return r;
}

} // namespace bq
