// The group "Орфография" of the editor page: checking as you type, the two
// languages and what the check leaves alone. Without a dictionary the group
// says so and its boxes can't be changed.
#include "settings/SpellingOptions.h"

#include "core/spelling/Speller.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace bq {

namespace {

// Builds the spelling group and keeps one callback that applies its settings. Each box starts
// checked; the dictionaries found then decide which can be changed. SetSpellingApplier stores the
// callback, and ApplySpellingOptions runs it whenever the settings have to take effect.
QCheckBox* Box(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    c->setChecked(true);
    return c;
}

} // namespace

namespace {
// Both functions below share this one static, created on first use. Returning a reference lets the
// setter replace it.
std::function<void()>& Applier() {
    static std::function<void()> apply;
    return apply;
}
} // namespace

void SetSpellingApplier(std::function<void()> apply) { Applier() = std::move(apply); }

void ApplySpellingOptions() {
    // Until a callback is set this does nothing; calling an empty std::function would throw.
    if (Applier()) Applier()();
}

QWidget* BuildSpellingGroup(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Орфография"), page);
    group->setObjectName("SpellingGroup");
    auto* g = new QGridLayout(group);
    QCheckBox* SpellCheck = Box(group, "SpellCheck", "Проверять при вводе");
    QCheckBox* SpellRussian = Box(group, "SpellRussian", "Русский");
    QCheckBox* SpellEnglish = Box(group, "SpellEnglish", "Английский");
    QCheckBox* SpellCapitals = Box(group, "SpellCapitals", "Пропускать слова из прописных букв");
    QCheckBox* SpellDigits = Box(group, "SpellDigits", "Пропускать слова с цифрами");
    g->addWidget(SpellCheck, 0, 0);
    g->addWidget(SpellRussian, 0, 1);
    g->addWidget(SpellEnglish, 0, 2);
    g->addWidget(SpellCapitals, 1, 0, 1, 3);
    g->addWidget(SpellDigits, 2, 0, 1, 3);

    // Looked up once, while the group is built, so a dictionary installed later shows only in a
    // newly built group.
    const std::vector<std::string> folders = DictionaryFolders();
    const bool russian = !FindDictionary(folders, {"ru_RU"}).empty();
    // Either English variant is enough.
    const bool english = !FindDictionary(folders, {"en_US", "en_GB"}).empty();
    // With only Russian found, the English box is greyed but keeps its check mark; the marks are
    // cleared only when both are missing.
    SpellRussian->setEnabled(russian);
    SpellEnglish->setEnabled(english);
    if (!russian && !english) {
        for (QCheckBox* c : {SpellCheck, SpellRussian, SpellEnglish, SpellCapitals, SpellDigits}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        auto* note = new QLabel(QStringLiteral("Словари не установлены (hunspell-ru, hunspell-en-us)"), group);
        note->setObjectName("SpellNoDictionary");
        g->addWidget(note, 3, 0, 1, 3);
    }
    return group;
}

} // namespace bq
