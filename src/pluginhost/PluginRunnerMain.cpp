// brisquill-plugin-runner LIBRARY
//
// Loads one plugin library and carries out the editor's requests on it (see
// RunnerProtocol.h), so that whatever the plugin does to its process - a crash, an
// endless loop, damaged memory - stays out of the editor and away from the document.
// Standard input must be the editor's end of a stream socket. The plugin sees the
// string layout and calling convention of brisquill_plugin.h unchanged.
#include "brisquill_plugin.h"
#include "pluginhost/RunnerProtocol.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <string>
#include <unistd.h>

using namespace bq::runner;

namespace {

using InitFn = void (*)(uintptr_t, uintptr_t);
using EditFn = void (*)(BrqvString*, BrqvString);
using ParseFn = void (*)(BrqvString);
using VoidFn = void (*)();
using CaptionFn = const char* (*)();

// A symbol of the library itself: dlsym also searches the libraries it depends on,
// and a dependency's "Init" or "Parse" must not pass for the plugin's own.
void* OwnSymbol(void* lib, const char* name) {
    void* sym = dlsym(lib, name);
    if (!sym) return nullptr;
    link_map* map = nullptr;
    Dl_info info{};
    if (dlinfo(lib, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(sym, &info) || !info.dli_fname) return sym;
    return std::strcmp(info.dli_fname, map->l_name) == 0 ? sym : nullptr;
}

struct Plugin {
    void* marker = nullptr;
    CaptionFn caption = nullptr;
    InitFn init = nullptr;
    EditFn editText = nullptr, editLine = nullptr, parseEx = nullptr;
    ParseFn parse = nullptr;
    VoidFn about = nullptr;

    explicit Plugin(void* lib)
        : marker(OwnSymbol(lib, "BRQVPlugin")),
          caption(reinterpret_cast<CaptionFn>(OwnSymbol(lib, "GetCaption"))),
          init(reinterpret_cast<InitFn>(OwnSymbol(lib, "Init"))),
          editText(reinterpret_cast<EditFn>(OwnSymbol(lib, "EditText"))),
          editLine(reinterpret_cast<EditFn>(OwnSymbol(lib, "EditLine"))),
          parseEx(reinterpret_cast<EditFn>(OwnSymbol(lib, "ParseEx"))),
          parse(reinterpret_cast<ParseFn>(OwnSymbol(lib, "Parse"))),
          about(reinterpret_cast<VoidFn>(OwnSymbol(lib, "About"))) {}

    std::uint32_t Exports() const {
        const auto bit = [](const void* found, Export e) {
            return found ? static_cast<std::uint32_t>(e) : 0u;
        };
        return bit(marker, kHasMarker) | bit(reinterpret_cast<const void*>(caption), kHasGetCaption) |
               bit(reinterpret_cast<const void*>(init), kHasInit) |
               bit(reinterpret_cast<const void*>(editText), kHasEditText) |
               bit(reinterpret_cast<const void*>(editLine), kHasEditLine) |
               bit(reinterpret_cast<const void*>(parse), kHasParse) |
               bit(reinterpret_cast<const void*>(parseEx), kHasParseEx) |
               bit(reinterpret_cast<const void*>(about), kHasAbout);
    }
};

// A result the editor can take: a live reference count (or a constant) and a length
// that fits. Anything else means the plugin stored garbage in the slot.
bool Plausible(BrqvString s) {
    if (!s) return true;
    const BrqvStringHeader* h = BrqvStrHeader(s);
    return (h->refCount == -1 || h->refCount > 0) && h->length >= 0;
}

// Standard output caught in a memory file while it lives (the plugin's printf), then
// put back where it was (the editor's standard error).
class StandardOutputCapture {
public:
    StandardOutputCapture() {
        std::fflush(stdout);
        file_ = memfd_create("about", MFD_CLOEXEC);
        saved_ = dup(1);
        if (file_ >= 0 && saved_ >= 0) dup2(file_, 1);
    }
    ~StandardOutputCapture() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, 1);
            close(saved_);
        }
        if (file_ >= 0) close(file_);
    }
    StandardOutputCapture(const StandardOutputCapture&) = delete;
    StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

    // At most kMost bytes of it.
    std::string Text() const {
        std::fflush(stdout);
        std::string text;
        if (file_ < 0) return text;
        char buf[4096];
        for (off_t at = 0; text.size() < kMost;) {
            const ssize_t n = pread(file_, buf, sizeof buf, at);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
            at += n;
        }
        if (text.size() > kMost) text.resize(kMost);
        return text;
    }

private:
    static constexpr size_t kMost = 64 * 1024;
    int file_ = -1, saved_ = -1;
};

class Runner {
public:
    Runner(int sock, const Plugin& plugin) : sock_(sock), plugin_(plugin) {}
    ~Runner() { BrqvStrRelease(slot_); }

    // False when the conversation is over.
    bool Serve() {
        Tag tag{};
        std::string in;
        if (ReceiveMessage(sock_, tag, in) != IoStatus::Ok) return false;
        switch (tag) {
        case Tag::Caption: {
            if (!plugin_.caption) return Fail("GetCaption is not exported");
            const char* c = plugin_.caption();
            return Send(Tag::Text, c ? c : "");
        }
        case Tag::Init: {
            std::uint64_t app = 0, main = 0;
            if (!plugin_.init) return Fail("Init is not exported");
            if (!ReadU64(in, 0, app) || !ReadU64(in, 8, main)) return Fail("bad request");
            plugin_.init(static_cast<uintptr_t>(app), static_cast<uintptr_t>(main));
            return Send(Tag::Done, {});
        }
        case Tag::EditText:
            return Edit(plugin_.editText, "EditText", in);
        case Tag::EditLine:
            return Edit(plugin_.editLine, "EditLine", in);
        case Tag::ParseEx:
            return Edit(plugin_.parseEx, "ParseEx", in);
        case Tag::Parse: {
            if (!plugin_.parse) return Fail("Parse is not exported");
            BrqvString s = BrqvStrFromBytes(in.data(), static_cast<int32_t>(in.size()));
            if (!in.empty() && !s) return Fail("out of memory");
            plugin_.parse(s);
            BrqvStrRelease(s);
            return Send(Tag::Done, {});
        }
        case Tag::About: {
            if (!plugin_.about) return Fail("About is not exported");
            // What About prints is its text: the editor shows it in a message box.
            std::string text;
            {
                const StandardOutputCapture capture;
                plugin_.about();
                text = capture.Text();
            }
            return Send(Tag::Done, text);
        }
        case Tag::Quit:
            quit_ = true;
            return false;
        default:
            return Fail("unknown request");
        }
    }

    bool QuitAsked() const { return quit_; }
    bool Send(Tag tag, std::string_view payload) { return SendMessage(sock_, tag, payload) == IoStatus::Ok; }

private:
    bool Fail(const char* why) { return Send(Tag::Failed, why); }

    bool Edit(EditFn fn, const char* name, const std::string& in) {
        if (!fn) return Fail((std::string(name) + " is not exported").c_str());
        // Emptied before every call, so a plugin that stores nothing gives an empty
        // result rather than the previous line's again.
        BrqvStrRelease(slot_);
        slot_ = nullptr;
        BrqvString s = BrqvStrFromBytes(in.data(), static_cast<int32_t>(in.size()));
        if (!in.empty() && !s) return Fail("out of memory");
        fn(&slot_, s);
        BrqvStrRelease(s);
        if (!Plausible(slot_)) {
            slot_ = nullptr; // not ours to release
            Fail("damaged result string");
            return false;
        }
        return Send(Tag::Text,
                    std::string_view(slot_ ? slot_ : "", static_cast<size_t>(BrqvStrLength(slot_))));
    }

    int sock_;
    const Plugin& plugin_;
    BrqvString slot_ = nullptr;
    bool quit_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY  (standard input: the editor's socket)\n", argv[0]);
        return 2;
    }
    const int sock = fcntl(0, F_DUPFD_CLOEXEC, 3);
    if (sock < 0) return 2;
    // The plugin reads an empty standard input and prints to standard error, so
    // nothing it does with them can garble the conversation.
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull > 0) {
        dup2(devnull, 0);
        close(devnull);
    }
    dup2(2, 1);
    std::signal(SIGPIPE, SIG_IGN);
    // Orphans of whatever the plugin starts come to us, not to init, so that the
    // editor finds them below us when it stops the plugin.
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    std::string path = argv[1];
    if (path.find('/') == std::string::npos) path = "./" + path; // a file, never a search of the library path
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        SendMessage(sock, Tag::LoadFailed, why ? why : "cannot load");
        return 0;
    }
    const Plugin plugin(lib);
    std::string hello;
    AppendU32(hello, kMagic);
    AppendU32(hello, plugin.Exports());
    bool quit = false;
    {
        Runner runner(sock, plugin);
        if (runner.Send(Tag::Hello, hello))
            while (runner.Serve()) {
            }
        quit = runner.QuitAsked();
    }
    if (!quit) return 0; // the editor went away or the plugin broke the slot: just end
    dlclose(lib);
    SendMessage(sock, Tag::Bye, {});
    return 0;
}
