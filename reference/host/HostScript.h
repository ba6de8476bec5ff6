#pragma once
// A qmxhost script: one command a line, '#' starts a comment line. Parsing only splits the lines
// into the command word and the rest; the runner reads the rest as the command needs it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qmx::host {

struct ScriptCommand {
    int Line = 0;
    std::string Verb;  // lower case
    std::string Rest;  // trimmed
};

class HostScript {
public:
    // name: how errors call the script (its file name).
    static HostScript Parse(std::string_view text, std::string name);
    // Raises std::runtime_error when the file cannot be read.
    static HostScript Load(const std::string& fileName);

    const std::string& Name() const { return name_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::string name_;
    std::vector<ScriptCommand> commands_;
};

// The first word of text and the trimmed rest.
std::pair<std::string, std::string> SplitWord(std::string_view text);
// A text argument: "quoted" (with \" \\ \n \r \t) or as written; raises std::runtime_error for an
// unterminated quote.
std::string TextArgument(std::string_view text);

} // namespace qmx::host
