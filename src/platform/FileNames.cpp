/*
 * Carries file names between system bytes and QString without losing bytes that are not UTF-8.
 * FileNameFromLocal hides each such byte in a lone low surrogate and LocalFileName turns it back,
 * so the two must agree on the offset and range. The stat helpers go through LocalFileName, and
 * RecoverLossyFileName uses both directions to find the real entry behind a name Qt has already
 * damaged.
 */
#include "platform/FileNames.h"

#include "core/codec/TextEncoding.h"

#include <QStringList>
#include <dirent.h>
#include <sys/stat.h>

namespace bq {

namespace {

constexpr char16_t kKeptByte = 0xDC00; // U+DC80..U+DCFF hold the bytes 0x80..0xFF

// Bytes below 0x80 are valid UTF-8 by themselves, so U+DC00..U+DC7F are never produced and are not
// taken for kept bytes.
bool IsKeptByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Follows symbolic links, so a dangling link counts as missing, as does a name that stat cannot
// reach.
bool Stat(const QString& name, struct stat& st) { return ::stat(LocalFileName(name).c_str(), &st) == 0; }

} // namespace

std::string LocalFileName(const QString& name) {
    std::string out;
    out.reserve(static_cast<std::size_t>(name.size()) * 2);
    qsizetype run = 0; // start of the current run of ordinary characters
    const auto flush = [&](qsizetype end) {
        if (end > run) out += QStringView(name).mid(run, end - run).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // A kept byte is a lone low surrogate; one that follows a high surrogate is
        // half of an ordinary character.
        if (IsKeptByte(c) && !(i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode()))) {
            // Ordinary text before the kept byte must go out first to keep the order. For "a",
            // U+DCCF, "b" this writes "a", then byte CF, and the last flush writes "b".
            flush(i);
            out += static_cast<char>(c - kKeptByte);
            run = i + 1;
        }
    }
    flush(name.size());
    return out;
}

QString FileNameFromLocal(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t run = 0;
    const auto flush = [&](std::size_t end) {
        if (end > run) out += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(end - run));
    };
    for (std::size_t i = 0; i < bytes.size();) {
        // The loop has no step of its own: a successful decode moves i past the character. For CF
        // F0 2E neither CF nor F0 starts a valid sequence, giving U+DCCF and U+DCF0, and "." is
        // left for the final flush.
        if (DecodeUtf8Strict(bytes, i) >= 0) continue;
        flush(i);
        out += QChar(char16_t(kKeptByte + static_cast<unsigned char>(bytes[i])));
        run = ++i;
    }
    flush(bytes.size());
    return out;
}

QString DisplayFileName(const QString& name) {
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (IsKeptByte(out.at(i).unicode()) && !(i > 0 && out.at(i - 1).isHighSurrogate()))
            out[i] = QChar::ReplacementCharacter;
    return out;
}

bool IsRegularFile(const QString& name) {
    struct stat st;
    return Stat(name, st) && S_ISREG(st.st_mode);
}

bool FileExists(const QString& name) {
    struct stat st;
    return Stat(name, st);
}

QString RecoverLossyFileName(const QString& name) {
    if (!name.contains(QChar::ReplacementCharacter) || FileExists(name)) return name;
    // Walk the name part by part, taking for each lossy part the one entry of the
    // folder so far that Qt would show that way.
    const QStringList parts = name.split(QLatin1Char('/'));
    QString path = name.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString& part = parts[k];
        // Empty parts come from a leading, doubled or trailing slash; the leading one is already
        // in path, the others are dropped.
        if (part.isEmpty()) continue;
        QString chosen = part;
        if (part.contains(QChar::ReplacementCharacter)) {
            // path holds the parts already resolved, kept bytes included, so a lossy folder higher
            // up can still be opened. A relative name starts from the current folder.
            const std::string folder = LocalFileName(path.isEmpty() ? QStringLiteral(".") : path);
            DIR* dir = ::opendir(folder.c_str());
            if (!dir) return name;
            int matches = 0;
            while (const dirent* e = ::readdir(dir)) {
                const std::string_view entry(e->d_name);
                if (QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())) == part) {
                    chosen = FileNameFromLocal(entry);
                    ++matches;
                }
            }
            ::closedir(dir);
            // Bytes CF and D0 before ".txt" both show as U+FFFD, so two such entries cannot be
            // told apart and the name is returned unchanged, as it is with no match.
            if (matches != 1) return name;
        }
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
        path += chosen;
    }
    return path;
}

} // namespace bq
