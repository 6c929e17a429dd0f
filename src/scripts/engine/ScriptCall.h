#pragma once
// One call of a script into the program: its arguments and what it may reach.
// The functions of the table (ScriptFunctions.cpp) take one of these.
#include "scripts/engine/ScriptText.h"

#include <QJSValue>
#include <span>
#include <string>

class QJSEngine;

namespace bq {

class ScriptDocument;
class ScriptServices;

struct ScriptCall {
    QJSEngine& engine;
    QJSValue args; // a JavaScript array
    ScriptDocument& doc;
    ScriptServices& services;
    QString folder; // the script's folder, for relative file names
    const char* name = "";

    int Count() const;
    bool Has(int i) const; // given and not undefined
    // Argument i as a string; a missing one is a ScriptError naming the function.
    QString String(int i) const;
    // The same as Windows-1251 program text (CR LF between lines).
    std::string Text(int i) const;
    double Number(int i, double fallback) const;
    int Int(int i, int fallback) const;
    // A string result from Windows-1251 program text.
    QJSValue Result(std::string_view cp1251) const;
};

struct ScriptFunction {
    const char* name; // "group.name"
    QJSValue (*run)(ScriptCall&);
};

std::span<const ScriptFunction> ScriptFunctions();

} // namespace bq
