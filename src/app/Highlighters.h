#pragma once
// The fourteen syntax colourings and the menu items that choose them.
#include <QString>
#include <vector>

class QsciLexer;
class QObject;

namespace bq {

struct SyntaxInfo {
    const char* component;  // "EmptyH", "CppH", ...
    const char* caption;    // menu caption
    const char* mainItem;   // main menu item name ("TxtH", "C1", ...)
    const char* secondItem; // second pane's context-menu item name ("N101", "C2", ...)
};

const std::vector<SyntaxInfo>& Syntaxes();
int SyntaxIndexByComponent(const QString& component); // -1 when unknown

// A new lexer for syntax `index` (nullptr for plain text), owned by `parent`.
QsciLexer* CreateLexer(int index, QObject* parent);

} // namespace bq
