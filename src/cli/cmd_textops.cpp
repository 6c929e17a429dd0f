// brisquill-tool commands for letter case, keyboard layout, transliteration,
// Base64 and key encryption.
#include "cli/Tool.h"

#include "core/textops/Base64.h"
#include "core/textops/Case.h"
#include "core/textops/Crypt.h"
#include "core/textops/Layout.h"

#include <string>
#include <string_view>

namespace bq::cli {

namespace {

using TextFunction = std::string (*)(std::string_view);

struct Mode {
    const char* name;
    TextFunction apply;
};

// Runs `COMMAND MODE [FILE]`: the mode picks one function of the table.
template <std::size_t N> int RunModal(Context& ctx, const Mode (&modes)[N], const char* what) {
    const std::string& mode = ctx.Arg(0, what);
    for (const Mode& m : modes) {
        if (mode == m.name) {
            const std::string text = ctx.ReadText(ctx.OptionalFile(1));
            ctx.WriteText(m.apply(text));
            return 0;
        }
    }
    std::string names;
    for (const Mode& m : modes)
        names += (names.empty() ? "" : "|") + std::string(m.name);
    throw UsageError("unknown " + std::string(what) + " '" + mode + "' (expected " + names + ")");
}

int RunCase(Context& ctx) {
    static const Mode modes[] = {{"upper", SystemUpperCase},
                                 {"lower", SystemLowerCase},
                                 {"invert", InvertCase},
                                 {"title", CapitalizeWords}};
    return RunModal(ctx, modes, "case mode");
}

int RunLayout(Context& ctx) {
    static const Mode modes[] = {{"to-ru", SwapLayoutToRussian}, {"to-en", SwapLayoutToLatin}};
    return RunModal(ctx, modes, "layout direction");
}

int RunTranslit(Context& ctx) {
    static const Mode modes[] = {{"to-lat", TranslitToLatin}, {"to-cyr", TranslitToCyrillic}};
    return RunModal(ctx, modes, "transliteration direction");
}

int RunBase64(Context& ctx) {
    static const Mode modes[] = {{"encode", EncodeBase64}, {"decode", DecodeBase64}};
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
