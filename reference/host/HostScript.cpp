/*
 * Splits a script's text into numbered commands and reads their text arguments. Load reads a file
 * and hands its content to Parse. SplitWord and TextArgument also serve the code that reads each
 * command's rest.
 */
#include "HostScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qmx::host {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

} // namespace

HostScript HostScript::Parse(std::string_view text, std::string name) {
    HostScript script;
    script.name_ = std::move(name);
    int lineNumber = 0;
    std::size_t start = 0;
    // Using <= lets the last line count even without a final newline; an empty text or a trailing
    // newline gives one empty line, which is then skipped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Blank and comment lines still count, so Line matches the line in the file.
        ++lineNumber;
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        auto [verb, rest] = SplitWord(line);
        for (char& c : verb) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        script.commands_.push_back({lineNumber, std::move(verb), std::move(rest)});
    }
    return script;
}

HostScript HostScript::Load(const std::string& fileName) {
    // Binary mode keeps the bytes as written; a UTF-8 byte order mark at the start is then dropped
    // so that it does not join the first verb.
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the script " + fileName);
    std::ostringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
    return Parse(content, fileName);
}

std::pair<std::string, std::string> SplitWord(std::string_view text) {
    text = Trim(text);
    std::size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    return {std::string(text.substr(0, end)), std::string(Trim(text.substr(end)))};
}

std::string TextArgument(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() != '"') return std::string(text);
    std::string result;
    std::size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            switch (text[++i]) {
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: c = text[i];
            }
        }
        result += c;
    }
    if (i >= text.size()) throw std::runtime_error("the text " + std::string(text) + " lacks its closing quote");
    if (!Trim(text.substr(i + 1)).empty()) throw std::runtime_error("text after the closing quote of " + std::string(text));
    return result;
}

} // namespace qmx::host
