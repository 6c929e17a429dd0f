/*
 * Finds the decimal separator for a locale name by text lookup in two fixed tables, without asking
 * the system's locale support. The name is cut down to language and territory, checked for form
 * and brought to one letter case. The territory table is searched first because it holds the
 * exceptions, then the language table gives the general answer. A separate helper picks which
 * environment value supplies the name.
 */
#include "core/numwords/LocaleDecimalSeparator.h"

#include <algorithm>
#include <cctype>

namespace bq {

namespace {

// Languages by the separator of their main locale, then the territories that
// differ from their language. The same data the editor's locale library holds.
struct Group {
    const char* separator;
    // Each continued piece of these lists begins with a blank; without it the last code of one
    // piece would fuse with the first of the next.
    const char* names; // blank-separated, blanks at both ends
};

const Group kLanguages[] = {
    {",",
     " af agq ast az bas be bg br bs ca cs da de dsb dua dyo el eo es et eu ewo ff fi fo fr fur fy gl hr"
     " hsb hu hy ia id is it jgo jv ka kab kea kgp kk kkj kl km ksf ksh ku ky lb ln lo lt lu lv mgh mk"
     " mua nb nds nl nmg nn nnh no os pl pt rn ro ru rw sah sc se seh sg shi sk sl smn sq sr su sv tg tk tr"
     " tt tzm uk uz vi wae wo yav yrl zgh "},
    {".",
     " aa ab ak am an arn as asa ba bem bez bgn blt bm bn bo brx bss byn cch ccp ce ceb cgg chr cic co cu"
     " cv cy dav dje doi dv dz ebu ee en fil ga gaa gd gez gn gsw gu guz gv ha haw he hi ig ii io iu ja"
     " jbo jmc kaj kam kcg kde ken khq ki kln kn ko kok kpe ksb kw la lag lg lkt luo luy mai mas mer mfe"
     " mg mgo mi ml mn mni moh mr ms mt mus my myv naq nd ne nqo nr nso nus nv ny nyn oc om or osa pa pcm"
     " prg qu quc rm rof rwk sa saq sat sbp scn sdh ses si sid sma smj sms sn so ss ssy st sw syr szl ta te"
     " teo th ti tig tn to tpi trv ts twq ug ur vai ve vo vun wa wal wbp xh xog yi yo yue zh zu "},
    {"\xd9\xab", " ar ckb fa ks lrc mzn ps sd "}, // U+066B ARABIC DECIMAL SEPARATOR
};

// An entry here overrides its language: de alone gives a comma, but de_CH gives a point. Keys are
// written as lower-case language, underscore, upper-case territory, the form the lookup builds.
const Group kTerritories[] = {
    {",", " ar_DZ ar_LY ar_MA ar_TN en_AT en_BE en_DE en_DK en_FI en_NL en_SE en_SI en_ZA ms_BN ms_ID qu_BO"
          " sw_CD "},
    {".", " ar_AE ar_EH az_IR de_CH de_LI es_419 es_BR es_BZ es_CU es_DO es_GT es_HN es_MX es_NI es_PA es_PE"
          " es_PR es_SV es_US it_CH sd_IN "},
    {"\xd9\xab", " pa_PK ur_IN uz_AF "},
};

// Searches for the key with a blank on each side, so that "en" does not match inside "ken". The
// first group that has the key wins, and nullptr means no group has it. The parameter type ties
// both tables to exactly three groups.
const char* Find(const Group (&groups)[3], const std::string& key) {
    const std::string needle = " " + key + " ";
    for (const Group& g : groups)
        if (std::string_view(g.names).find(needle) != std::string_view::npos) return g.separator;
    return nullptr;
}

// The cast is needed because the <cctype> functions are undefined for negative char values. An
// empty text passes, so callers check the length as well.
bool AllOf(std::string_view s, int (*pred)(int)) {
    return std::all_of(s.begin(), s.end(),
                       [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::optional<std::string> LocaleDecimalSeparator(std::string_view name) {
    // language[_territory][.codeset][@modifier]; a hyphen may stand for the underscore.
    const std::size_t cut = name.find_first_of(".@");
    const std::string_view base = name.substr(0, cut);
    if (base == "C" || base == "POSIX") return ".";
    const std::size_t sep = base.find_first_of("_-");
    const std::string_view language = base.substr(0, sep);
    const std::string_view territory =
        sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return std::nullopt;
    // Once a separator is present, the territory must be two letters or three digits, as in
    // es_419. "ru_" and "zh-Hans-CN" are therefore rejected, not read as the bare language.
    if (sep != std::string_view::npos && !((territory.size() == 2 && AllOf(territory, std::isalpha)) ||
                                           (territory.size() == 3 && AllOf(territory, std::isdigit))))
        return std::nullopt;
    std::string lang(language), terr(territory);
    for (char& c : lang)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : terr)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "de-ch.UTF-8" becomes the key "de_CH" and gives "." here. "de_AT" is not listed, so it falls
    // through to "de" and gives ",".
    if (!terr.empty())
        if (const char* s = Find(kTerritories, lang + "_" + terr)) return s;
    if (const char* s = Find(kLanguages, lang)) return s;
    return std::nullopt;
}

std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
    // Null and empty both count as not set; the pointer is tested before it is read.
    for (const char* v : {lcAll, lcNumeric, lang})
        if (v && *v) return v;
    return "C";
}

} // namespace bq
