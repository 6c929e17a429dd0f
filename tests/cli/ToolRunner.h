#pragma once
// Runs the built brisquill-tool with arguments and standard input, for the CLI tests.
#include <string>
#include <vector>

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = {});

// A file in a fresh temporary folder, removed with the folder at exit.
std::string TempFile(const std::string& name, const std::string& contents);
