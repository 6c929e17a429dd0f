// Texts written mostly in capitals (notices, orders, headings, contracts): each
// page is read as written, Windows-1251 is not taken for Mac Cyrillic, and a
// wrong verdict is never a confident one.
#include "CodepagesTestSupport.h"
#include "support/Cp1251Text.h"

#include "core/codepages/DetectCodePage.h"
#include "core/codepages/PageChars.h"

using namespace cptest;
using bq::CodePage;
using bq::DetectCodePage;

namespace {

std::u32string Read(const std::string& bytes, CodePage page) {
    std::u32string s;
    for (unsigned char b : bytes)
        s += bq::PageChars(page)[b];
    return s;
}

const char* const kSamples[] = {
    "ВНИМАНИЕ! ВСЕМ ЖИЛЬЦАМ ДОМА СРОЧНО ЯВИТЬСЯ НА СОБРАНИЕ В СУББОТУ В 10 ЧАСОВ.",
    "ПРИКАЗ N 15\r\nО ПРОВЕДЕНИИ ИНВЕНТАРИЗАЦИИ ТОВАРНО-МАТЕРИАЛЬНЫХ ЦЕННОСТЕЙ\r\n",
    "ДОГОВОР ПОСТАВКИ\r\nООО \"РОМАШКА\", ИМЕНУЕМОЕ В ДАЛЬНЕЙШЕМ ПОСТАВЩИК, С ОДНОЙ СТОРОНЫ, И ЗАО \"ЛУЧ\", "
    "ИМЕНУЕМОЕ В ДАЛЬНЕЙШЕМ ПОКУПАТЕЛЬ, С ДРУГОЙ СТОРОНЫ, ЗАКЛЮЧИЛИ НАСТОЯЩИЙ ДОГОВОР О НИЖЕСЛЕДУЮЩЕМ:\r\n",
    "СПИСОК ЛИТЕРАТУРЫ\r\n1. ТОЛСТОЙ Л. Н. ВОЙНА И МИР. М.: ХУДОЖЕСТВЕННАЯ ЛИТЕРАТУРА, 1983.\r\n"
    "2. ПУШКИН А. С. ЕВГЕНИЙ ОНЕГИН. Л.: НАУКА, 1978.\r\n",
    "ГЛАВА ПЕРВАЯ. ДЕТСТВО\r\nВ ТОТ ГОД ОСЕНЬ СТОЯЛА ДОЛГО, и снег выпал только к ноябрю.\r\n",
    "ОТЧЁТ О ПРОДАЖАХ ЗА МАЙ: ВЫРУЧКА ВЫРОСЛА НА 12%, РАСХОДЫ СНИЖЕНЫ.",
    "СРОЧНО ПРОДАМ ГАРАЖ",
    // In CP866 and Mac the capitals share their bytes: only Ё tells them apart here.
    "УТРОМ ОН НЕ СТАЛ ЕЁ БУДИТЬ. ОН РАСТОПИЛ САМОВАР И ДОЛГО СИДЕЛ У ОКНА, ГЛЯДЯ, КАК ЗАМЕРЗАЕТ РЕКА.",
    "ПИСЬМО, КОТОРОЕ ДЕД ПОПРОСИЛ ПЕРЕДАТЬ ЕЁ МАТЕРИ, ЛЕЖАЛО НА СТОЛЕ ВСЁ УТРО.",
};

} // namespace

TEST(DetectCapitalsTest, TextsMostlyInCapitalsAreReadAsWrittenAndNeverConfidentlyWrong) {
    const struct {
        CodePage page;
        const char* iconvName;
    } pages[] = {{CodePage::Win1251, kWin}, {CodePage::Dos866, kDos}, {CodePage::Koi8R, kKoi},
                 {CodePage::Iso, kIso},     {CodePage::Mac, kMac}};
    for (const auto& p : pages) {
        for (const char* utf8 : kSamples) {
            const auto converted = Iconv(utf8, "UTF-8", p.iconvName);
            ASSERT_TRUE(converted) << utf8;
            const std::string bytes = *converted;
            const auto d = DetectCodePage(bytes);
            const auto page = bq::AsCodePage(d.page);
            ASSERT_TRUE(page);
            const bool right = Read(bytes, *page) == Read(bytes, p.page);
            SCOPED_TRACE(std::string(bq::CodePageName(p.page)) + " read as " + bq::CodePageName(*page) + ": " +
                         utf8 + ", confidence " + std::to_string(d.confidence));
            // Long enough to tell, the verdict is right...
            if (bytes.size() >= 40) {
                EXPECT_TRUE(right);
            }
            // ...and a wrong one is never sure enough to be trusted on opening a file.
            if (!right) {
                EXPECT_LT(d.confidence, bq::kConfidentDetection);
            }
        }
    }
}

TEST(DetectCapitalsTest, Windows1251CapitalsAreNotMacCyrillic) {
    for (const char* utf8 : kSamples) {
        const auto d = DetectCodePage(bqtest::W(utf8));
        EXPECT_EQ(d.page, bq::DetectedPage::Win1251) << utf8 << ", confidence " << d.confidence;
    }
}
