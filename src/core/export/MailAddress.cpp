#include "core/export/MailAddress.h"

#include "core/codec/Cp1251.h"

namespace bq {

namespace {

// Appends the Windows-1251 text as percent-encoded UTF-8; only the unreserved
// characters of RFC 3986 stay as they are. CR LF, LF and CR all become %0D%0A.
void AppendEncoded(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    const Utf8Bytes* utf8 = Cp1251Utf8Table();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "%0D%0A";
            continue;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
            continue;
        }
        const Utf8Bytes& u = utf8[c];
        for (int k = 0; k < u.len; ++k) {
            const unsigned char b = static_cast<unsigned char>(u.bytes[k]);
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
}

} // namespace

std::optional<std::string> MailtoUrl(std::string_view text, std::string_view subject, std::size_t maxLength) {
    std::string url = "mailto:";
    // A quick refusal before encoding a text that cannot fit even unencoded.
    if (url.size() + text.size() > maxLength) return std::nullopt;
    char sep = '?';
    if (!subject.empty()) {
        url += "?subject=";
        AppendEncoded(url, subject);
        sep = '&';
    }
    if (!text.empty()) {
        url += sep;
        url += "body=";
        AppendEncoded(url, text);
    }
    if (url.size() > maxLength) return std::nullopt;
    return url;
}

} // namespace bq
