#pragma once
// The program's speller: the Russian and English dictionaries, loaded the first
// time a check needs them, the user's own dictionary (UserDict.lst in the program
// folder) and the words skipped in this session, shared by both panes and the
// whole-document check. The options are read from the options window each time
// they are applied.
#include "core/spelling/Speller.h"

#include <QObject>
#include <QString>
#include <memory>

namespace bq {

class SpellService : public QObject {
    Q_OBJECT
public:
    explicit SpellService(QObject* parent = nullptr);
    ~SpellService() override;

    // The speller with the current options; null when no dictionary is installed.
    Speller* Get();
    // True when a dictionary is installed (does not load it).
    bool Installed() const;
    // Checking as you type is on and a dictionary is there.
    bool AsYouType() const;
    // Reads the options again and tells the panes to check anew.
    void ApplyOptions();
    // "Пропустить" and "Добавить в словарь": the panes check anew. Adding shows the
    // error when the list can't be written (the word is then skipped for this session).
    void Ignore(const QString& word);
    bool AddToDictionary(const QString& word);
    // The file of the user's own dictionary.
    static QString PersonalFile();
    // The message shown instead of a check when no dictionary is installed.
    static QString NoDictionaryText();

signals:
    // The verdicts may have changed: options, skipped or added words.
    void Changed();

private:
    std::unique_ptr<Speller> speller_;
    bool loaded_ = false;
    bool installed_ = false;
};

} // namespace bq
