#pragma once
// Plugins: whether a library is one, its caption, and running it on the document.
//
// Every operation loads the library in a brisquill-plugin-runner process of its own
// and unloads it at the end, on every path. A plugin that crashes, hangs or damages
// its memory therefore takes only that process down: the document keeps what was
// written to it before (nothing, for EditText), and the user can stop a plugin that
// does not return (PluginWait::keepWaiting).
//
// Library paths are in the file system's encoding; captions and document texts are
// Windows-1251 bytes; messages are UTF-8, ready for a message box.
#include "pluginhost/PluginText.h"
#include "pluginhost/RunnerSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

// Native window ids handed to Init: X11 window ids, 0 when there is none.
struct PluginWindows {
    std::uint64_t application = 0;
    std::uint64_t mainWindow = 0;
};

// What a click runs: the first entry point the library exports, in this order.
enum class PluginEntry { None, Init, EditText, EditLine, Parse, ParseEx };

struct PluginProbe {
    bool isPlugin = false;
    std::string caption; // empty when not a plugin or the caption could not be had
};

struct PluginMenuItem {
    std::string file; // the item's hint: the path as registered
    std::string caption;
    bool operator==(const PluginMenuItem&) const = default;
};

struct PluginResult {
    bool ok = true;
    PluginFailure failure = PluginFailure::None;
    PluginEntry entry = PluginEntry::None; // the entry point that ran
    bool changed = false;                  // the document was written to
    std::string message;                   // why it failed, and what became of the text
    std::string aboutText;                 // AboutPlugin: what About printed (Windows-1251)
};

class PluginHost {
public:
    // `runnerPath`: the brisquill-plugin-runner executable (it sits next to the editor).
    explicit PluginHost(std::string runnerPath);

    const std::string& RunnerPath() const { return runner_; }
    // The time a check (IsMyPlugin, GetPluginMenuCaption, Probe) may take, loading
    // included; a library that takes longer counts as no plugin. 5 s unless set.
    void SetCheckTimeout(int ms) { checkTimeoutMs_ = ms; }

    // Loads the library: true when it exports both GetCaption and BRQVPlugin.
    bool IsMyPlugin(const std::string& path) const;
    // GetCaption's text, copied; empty when the library fails to load or to answer.
    std::string GetPluginMenuCaption(const std::string& path) const;
    // Both of the above in one load.
    PluginProbe Probe(const std::string& path) const;
    // The items of the plugins menu for the registered paths, in their order: only
    // plugins whose caption could be had (a library that no longer loads, is no
    // plugin, or crashes or hangs in GetCaption is left out).
    std::vector<PluginMenuItem> MenuItems(const std::vector<std::string>& paths) const;

    // The click on a plugin's menu item.
    PluginResult RunPlugin(const std::string& path, PluginText& text, const PluginWindows& windows,
                           const PluginWait& wait = {}) const;
    // "О плагине...": calls About. On failure show kAboutFailedMessage; otherwise
    // show aboutText, when About printed something.
    PluginResult AboutPlugin(const std::string& path, const PluginWait& wait = {}) const;

private:
    PluginWait CheckWait() const;

    std::string runner_;
    int checkTimeoutMs_ = 5000;
};

// The fixed messages of the plugin page.
inline constexpr const char* kNotAPluginMessage = "Этот файл не является плагином Brisquill QV!";
inline constexpr const char* kNoPluginSelectedMessage = "Не выбран плагин!";
inline constexpr const char* kAboutFailedMessage = "Ошибка выполнения проседуры!";

// A plugin's result as lines: split at CR LF, CR or LF, a final break adding no empty
// line, cut at the first zero byte. The empty result is one empty line.
std::vector<std::string> ResultLines(std::string_view result);

} // namespace bq
