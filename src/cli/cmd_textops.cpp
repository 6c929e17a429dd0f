// brisquill-tool commands for letter case, keyboard layout, transliteration,
// Base64 and key encryption.
#include "cli/Tool.h"

#include "core/textops/Base64.h"
#include "core/textops/Case.h"
#include "core/textops/Crypt.h"
#include "core/textops/Layout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bq::cli {

namespace {

using TextFunction = std::string (*)(std::string_view);

// How a command's function runs over input that arrives in pieces.
struct Pieces {
    Context::PieceFunction piece;
    std::function<std::string()> finish;
};

// A function of each byte on its own: every piece stands alone.
template <TextFunction F> Pieces Bytewise() {
    return {[](std::string_view s) { return F(s); }, {}};
}

// Capitalised words: whether a byte starts a word depends on the byte before it
// only, so each piece is converted behind the last byte of the one before, and
// that byte's result is dropped.
Pieces TitleCase() {
    auto before = std::make_shared<std::string>();
    return {[before](std::string_view s) {
                if (s.empty()) return std::string();
                const std::size_t skip = before->size();
                std::string text = *before;
                text += s;
                *before = std::string(1, s.back());
                return CapitalizeWords(text).substr(skip);
            },
            {}};
}

// Encoding takes whole groups of three bytes; the rest waits for the next piece.
Pieces Base64Encoding() {
    auto rest = std::make_shared<std::string>();
    return {[rest](std::string_view s) {
                rest->append(s);
                const std::size_t whole = rest->size() / 3 * 3;
                std::string out = EncodeBase64(std::string_view(*rest).substr(0, whole));
                rest->erase(0, whole);
                return out;
            },
            [rest] { return EncodeBase64(*rest); }};
}

Pieces Base64Decoding() {
    auto decoder = std::make_shared<Base64Decoder>();
    return {[decoder](std::string_view s) { return decoder->Feed(s); }, {}};
}

struct Mode {
    const char* name;
    Pieces (*make)();
};

// Runs `COMMAND MODE [FILE]`: the mode picks one function of the table.
template <std::size_t N> int RunModal(Context& ctx, const Mode (&modes)[N], const char* what) {
    const std::string& mode = ctx.Arg(0, what);
    for (const Mode& m : modes) {
        if (mode == m.name) {
            const Pieces p = m.make();
            ctx.StreamText(ctx.OptionalFile(1), p.piece, p.finish);
            return 0;
        }
    }
    std::string names;
    for (const Mode& m : modes)
        names += (names.empty() ? "" : "|") + std::string(m.name);
    throw UsageError("unknown " + std::string(what) + " '" + mode + "' (expected " + names + ")");
}

int RunCase(Context& ctx) {
    static const Mode modes[] = {{"upper", Bytewise<SystemUpperCase>},
                                 {"lower", Bytewise<SystemLowerCase>},
                                 {"invert", Bytewise<InvertCase>},
                                 {"title", TitleCase}};
    return RunModal(ctx, modes, "case mode");
}

int RunLayout(Context& ctx) {
    static const Mode modes[] = {{"to-ru", Bytewise<SwapLayoutToRussian>}, {"to-en", Bytewise<SwapLayoutToLatin>}};
    return RunModal(ctx, modes, "layout direction");
}

int RunTranslit(Context& ctx) {
    static const Mode modes[] = {{"to-lat", Bytewise<TranslitToLatin>}, {"to-cyr", Bytewise<TranslitToCyrillic>}};
    return RunModal(ctx, modes, "transliteration direction");
}

int RunBase64(Context& ctx) {
    static const Mode modes[] = {{"encode", Base64Encoding}, {"decode", Base64Decoding}};
    return RunModal(ctx, modes, "base64 mode");
}

// The key is read as raw bytes from a file, never taken from the command line
// and never printed. One trailing line break (LF or CR LF) that an editor adds
// to the file is not part of the key.
std::string ReadKey(Context& ctx) {
    std::string keyFile;
    if (!ctx.TakeOption("--key-file", keyFile)) throw UsageError("missing --key-file F");
    if (keyFile.empty() || keyFile == "-") throw UsageError("--key-file needs a file name");
    std::string key = ctx.ReadBytes(keyFile);
    if (!key.empty() && key.back() == '\n') {
        key.pop_back();
        if (!key.empty() && key.back() == '\r') key.pop_back();
    }
    return key;
}

int RunEncrypt(Context& ctx) {
    const std::string key = ReadKey(ctx);
    const std::string text = ctx.ReadText(ctx.OptionalFile(0));
    ctx.WriteText(EncryptText(key, text));
    return 0;
}

int RunDecrypt(Context& ctx) {
    const std::string key = ReadKey(ctx);
    const std::string text = ctx.ReadText(ctx.OptionalFile(0));
    ctx.WriteText(DecryptText(key, text));
    return 0;
}

const Registrar kCase({"case", "case upper|lower|invert|title [FILE]", "letter case", RunCase});
const Registrar kLayout({"layout", "layout to-ru|to-en [FILE]", "text typed in the wrong keyboard layout",
                         RunLayout});
const Registrar kTranslit({"translit", "translit to-lat|to-cyr [FILE]", "transliteration", RunTranslit});
const Registrar kBase64({"base64", "base64 encode|decode [FILE]", "Base64", RunBase64});
const Registrar kEncrypt({"encrypt", "encrypt --key-file F [FILE]", "encrypt with the key in file F",
                          RunEncrypt});
const Registrar kDecrypt({"decrypt", "decrypt --key-file F [FILE]", "decrypt with the key in file F",
                          RunDecrypt});

} // namespace

} // namespace bq::cli
