#pragma once
// The spelling options: the group "Орфография" of the options window's editor
// page (controls SpellCheck, SpellRussian, SpellEnglish, SpellCapitals,
// SpellDigits), kept in the user's store like the other options of that page.
// Each getter reads its control at the moment it is called.
#include <QWidget>
#include <functional>

namespace bq {

struct SpellingOptions {
    static bool AsYouType();    // misspelt words underlined while typing
    static bool Russian();      // Cyrillic words checked
    static bool English();      // Latin words checked
    static bool SkipCapitals(); // words in capitals left alone
    static bool SkipDigits();   // words with digits left alone
};

// The group, built into the editor page; without a dictionary its boxes are
// unchecked and disabled and a note says why.
QWidget* BuildSpellingGroup(QWidget* page);
// Run when OK applies the options (the spelling module checks the panes anew).
void SetSpellingApplier(std::function<void()> apply);
void ApplySpellingOptions();

} // namespace bq
