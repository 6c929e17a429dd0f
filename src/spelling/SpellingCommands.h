#pragma once
// Spelling: checking as you type in both panes, the context menu of a misspelt
// word, and "Проверка орфографии..." in the "Сервис" menu (item SpellCheckMnu).
namespace bq {

class CommandHost;
class SpellService;
class TSpellCheckForm;
class PaneSpelling;

void InstallSpellingCommands(CommandHost& host);

// The running program's spelling parts (null before installation); for tests.
SpellService* TheSpellService();
PaneSpelling* SpellingOf(int pane); // 0 the document's pane, 1 the second pane
TSpellCheckForm* SpellCheckWindow(); // null until first opened

} // namespace bq
