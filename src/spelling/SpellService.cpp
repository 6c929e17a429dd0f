/*
 * Looks for dictionaries at construction but builds the Speller only at the first Get, through
 * which the other methods reach it when they need it loaded. Changes to the options or the
 * accepted words end with the Changed signal, so listeners can drop old verdicts.
 */
#include "spelling/SpellService.h"

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/SpellingOptions.h"

#include <QFile>

namespace bq {

namespace {

SpellSettings SettingsFromOptions() {
    SpellSettings s;
    s.russian = SpellingOptions::Russian();
    s.english = SpellingOptions::English();
    s.filter.ignoreCapitals = SpellingOptions::SkipCapitals();
    s.filter.ignoreDigits = SpellingOptions::SkipDigits();
    return s;
}

} // namespace

SpellService::SpellService(QObject* parent) : QObject(parent) {
    const std::vector<std::string> folders = DictionaryFolders();
    // One language is enough, and for English either the American or the British dictionary will
    // do.
    installed_ = !FindDictionary(folders, {"ru_RU"}).empty() || !FindDictionary(folders, {"en_US", "en_GB"}).empty();
}

SpellService::~SpellService() = default;

QString SpellService::PersonalFile() { return ProgramFile(QStringLiteral("UserDict.lst")); }

QString SpellService::NoDictionaryText() {
    return QStringLiteral("Словари для проверки орфографии не установлены.\n"
                          "Установите пакеты hunspell-ru и hunspell-en-us.");
}

bool SpellService::Installed() const { return installed_; }

bool SpellService::AsYouType() const { return installed_ && SpellingOptions::AsYouType(); }

Speller* SpellService::Get() {
    if (!installed_) return nullptr;
    if (!loaded_) {
        // Set before the attempt, so loading is tried once. If no dictionary loads, installed_ is
        // cleared too, and from then on Installed and AsYouType answer false.
        loaded_ = true;
        speller_ = std::make_unique<Speller>();
        if (!speller_->HasAny()) {
            speller_.reset();
            installed_ = false;
            return nullptr;
        }
        // An unreadable list is reported once; the check goes on without it.
        const IoResult r = speller_->UsePersonalDictionary(QFile::encodeName(PersonalFile()).toStdString());
        if (!r) dialogs().Error(QStringLiteral("Не удалось прочитать словарь %1: %2")
                                    .arg(PersonalFile(), QString::fromLocal8Bit(r.error.c_str())));
    }
    // Done on every call, so the caller gets the current options even if ApplyOptions was not
    // called after a change.
    speller_->SetSettings(SettingsFromOptions());
    return speller_.get();
}

void SpellService::ApplyOptions() {
    // Before the first load there is nothing to update, and calling Get here would load the
    // dictionaries just for a changed option.
    if (loaded_ && speller_) speller_->SetSettings(SettingsFromOptions());
    emit Changed();
}

void SpellService::Ignore(const QString& word) {
    if (Speller* s = Get()) s->Ignore(word.toStdString());
    emit Changed();
}

// Returns false both without a speller and after a failed write, but only the second emits
// Changed, because the word has then been ignored and its marks are out of date.
bool SpellService::AddToDictionary(const QString& word) {
    Speller* s = Get();
    if (!s) return false;
    const IoResult r = s->AddToPersonal(word.toStdString());
    if (!r) {
        s->Ignore(word.toStdString());
        dialogs().Error(QStringLiteral("Не удалось записать слово в словарь %1: %2")
                            .arg(PersonalFile(), QString::fromLocal8Bit(r.error.c_str())));
    }
    emit Changed();
    return static_cast<bool>(r);
}

} // namespace bq
