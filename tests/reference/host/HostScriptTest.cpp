/*
 * Tests the host's script reader. Parse turns text into commands, skipping blank lines and lines
 * starting with #, even when indented; the verb is lowercased, the rest trimmed, a trailing
 * carriage return dropped, and Line counts every text line from 1, skipped ones included.
 * TextArgument returns unquoted text trimmed, or quoted text with its escapes undone, and throws
 * on an unclosed quote or text after the closing one; Load throws on a missing file.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "HostScript.h"

using namespace qmx::host;

namespace {

TEST(HostScript, SplitsLinesIntoCommandAndRestSkippingComments) {
    const HostScript script = HostScript::Parse("# a comment\n\n  SET edName.Text  \"a b\"  \r\nclick btnOk\n"
                                                "  # indented comment\nanswer\n",
                                                "test.qmxs");
    ASSERT_EQ(script.Commands().size(), 3u);
    EXPECT_EQ(script.Commands()[0].Line, 3);
    EXPECT_EQ(script.Commands()[0].Verb, "set");
    EXPECT_EQ(script.Commands()[0].Rest, "edName.Text  \"a b\"");
    EXPECT_EQ(script.Commands()[1].Line, 4);
    EXPECT_EQ(script.Commands()[1].Rest, "btnOk");
    EXPECT_EQ(script.Commands()[2].Verb, "answer");
    EXPECT_EQ(script.Commands()[2].Rest, "");
    EXPECT_EQ(script.Name(), "test.qmxs");
}

TEST(HostScript, TextArgumentsAreQuotedOrAsWritten) {
    EXPECT_EQ(TextArgument("  plain text "), "plain text");
    EXPECT_EQ(TextArgument("\"a \\\"q\\\"\\tb\""), "a \"q\"\tb");
    EXPECT_EQ(TextArgument("\"\""), "");
    EXPECT_THROW(TextArgument("\"open"), std::runtime_error);
    EXPECT_THROW(TextArgument("\"a\" b"), std::runtime_error);
}

TEST(HostScript, MissingFileIsAnError) {
    EXPECT_THROW(HostScript::Load("/nonexistent/script.qmxs"), std::runtime_error);
}

} // namespace
