// brisquill-tool zup: packs a text into a compressed document and back.
// IN and OUT may be "-" for standard input and output; OUT is written as named,
// replaced only once the new file is complete.
#include "cli/Tool.h"

#include "core/codec/Cp1251.h"
#include "core/formats/FileIO.h"
#include "core/zup/Zup.h"

#include <cstdio>
#include <string>

namespace bq::cli {

namespace {

int Position(Context& ctx) {
    std::string level;
    if (!ctx.TakeOption("--level", level)) return kZupDefaultPosition;
    if (level.size() != 1 || level[0] < '0' || level[0] >= '0' + kZupLevelCount)
        throw UsageError("--level must be 0, 1, 2 or 3, not '" + level + "'");
    return level[0] - '0';
}

void Emit(const std::string& out, const std::string& bytes) {
    if (out == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            throw OutputError("cannot write to standard output");
        return;
    }
    IoResult w = WriteFileAtomic(out, bytes);
    if (!w) throw OutputError("cannot write " + out + ": " + w.error);
}

void CheckArgs(const Context& ctx) {
    if (ctx.args.size() < 3) throw UsageError("expected IN and OUT");
    if (ctx.args.size() > 3) throw UsageError("too many arguments");
}

int Pack(Context& ctx) {
    const int position = Position(ctx);
    CheckArgs(ctx);
    const std::string text = ctx.ReadText(ctx.args[1]);
    std::optional<std::string> packed = CompressZup(text, position);
    if (!packed) throw UsageError("not enough memory to compress " + ctx.args[1]);
    Emit(ctx.args[2], *packed);
    return 0;
}

int Unpack(Context& ctx) {
    std::string level;
    if (ctx.TakeOption("--level", level)) throw UsageError("--level applies to pack only");
    CheckArgs(ctx);
    const std::string& in = ctx.args[1];
    ZupReadResult r = in == "-" ? DecompressZup(ctx.ReadBytes(in)) : ReadZup(in);
    if (!r.usable()) throw UsageError("cannot unpack " + in + ": " + r.error);
    Emit(ctx.args[2], ctx.utf8 ? Cp1251ToUtf8(r.text) : r.text);
    // The recovered part is written, and the exit status still says the input was bad.
    if (r.incomplete())
        throw UsageError(in + " is incomplete (" + r.error + "); the " + std::to_string(r.text.size()) +
                         " bytes recovered were written");
    return 0;
}

int RunZup(Context& ctx) {
    const std::string& mode = ctx.Arg(0, "zup mode");
    if (mode == "pack") return Pack(ctx);
    if (mode == "unpack") return Unpack(ctx);
    throw UsageError("unknown zup mode '" + mode + "' (expected pack|unpack)");
}

const Registrar kZup({"zup", "zup pack|unpack [--level 0-3] IN OUT", "compressed documents (.zup)", RunZup});

} // namespace

} // namespace bq::cli
