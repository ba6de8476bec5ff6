// qmxhost run as a program on the module library, offscreen: its report, its exit status, its
// screenshots and its scripts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "ScopedDemo.h"

namespace {

// Outcome of one host run; status stays -1 and err holds a note when the process hung or crashed.
struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Where a host run without registry files makes its default demo environment: never the
// user's own folder.
QString TestDemoFolder() {
    // A function-local static, so one temporary folder is made on first use, shared by every run
    // in the test program and removed when the program ends; that sharing is what lets a second
    // run find the demo environment already made.
    static const QTemporaryDir folder;
    return folder.filePath("demo");
}

// Each run copies this process's environment as it is at call time, so a qunsetenv before the call
// reaches the child; the offscreen platform lets the form be shown without a display.
HostRun RunHost(const QStringList& arguments, const QString& workDir = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QMX_DEMO_DIR", TestDemoFolder());
    process.setProcessEnvironment(environment);
    if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
    process.start(QMX_QMXHOST_PATH, arguments);
    HostRun run;
    // A run that takes more than a minute or does not exit normally is killed and reported with
    // status -1, with none of its output read.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = "qmxhost did not end normally";
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// The lines of text, in order, each found after the one before.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // Each search starts just past the end of the previous match, so the lines must appear in this
    // order, though other text may come between them.
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing (in order): " << line << "\nin:\n" << text;
        from = at + line.size();
    }
}

// Every script is written under the same name, test.qmxs, which failure messages cite; WriteOnly
// truncates, so a second write into the same folder replaces the first.
QString WriteScript(const QTemporaryDir& dir, const char* text) {
    const QString path = dir.filePath("test.qmxs");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// Without a system object the module goes through its whole life: created, initialized, shown,
// asked for its info, hidden and destroyed, then the result is reported.
TEST(Qmxhost, RunsTheModuleAndReportsNotificationsAndResult) {
    const HostRun run = RunHost({"--no-system-object", QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"notify 0x100 created", "Initialize: 0", "notify 0x110 shown",
                            "GetInfo: 0 [\"796\", \"DODaza60\", \"KLNB07\", \"\"]", "notify 0x120 hidden",
                            "notify 0x130 destroyed", "ResultCode: 0", "ResultData: empty"});
}

// A system-object class that cannot be made is reported on stderr, and the run goes on without
// one, still ending with status 0.
TEST(Qmxhost, WithoutItsClassTheSystemObjectIsOneThatAnswersNoService) {
    const HostRun run = RunHost({"--system-object", "Nowhere.Manager", QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Nowhere.Manager is not available"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("system object: none"), std::string::npos) << run.out;
}

// QMX_REGISTRY is removed from this process first so the child sees no registry files and falls
// back to the demo folder.
TEST(Qmxhost, WithoutRegistryFilesTheHostMakesAndUsesTheDemoEnvironment) {
    qunsetenv("QMX_REGISTRY");
    const HostRun run = RunHost({QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"demo environment " + TestDemoFolder().toStdString(),
                            "system object NorvikWorkCenter.Manager", "Initialize: 0"});
    EXPECT_TRUE(QFileInfo::exists(TestDemoFolder() + "/registry.reg"));
    // The second run finds it made.
    EXPECT_EQ(RunHost({QMX_KLNB07C_PATH}).status, 0);
}

TEST(Qmxhost, TheReferenceSystemObjectServesTheSession) {
    qmx::test::ScopedDemo demo; // QMX_REGISTRY for the child process
    const HostRun run = RunHost({QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"system object NorvikWorkCenter.Manager", "start parameters [\"796\", \"DODaza60\"",
                            "Initialize: 0", "notify 0x130 destroyed"});
}

// Exit status 1 means the form's Initialize answered -1; with two parameters the form is never
// shown.
TEST(Qmxhost, ExitStatusSaysWhetherTheFormAcceptedTheStartParameters) {
    const HostRun refused = RunHost({"--no-system-object", "--param-count", "2", QMX_KLNB07C_PATH});
    EXPECT_EQ(refused.status, 1) << refused.err;
    ExpectInOrder(refused.out, {"Initialize: -1", "notify 0x130 destroyed", "ResultCode: 0"});
    EXPECT_EQ(refused.out.find("notify 0x110"), std::string::npos);

    // Three are taken, but the form closes itself; the message it recorded also keeps it from its
    // server, so it answers that it cannot work.
    const HostRun closing = RunHost({"--no-system-object", "--param-count", "3", QMX_KLNB07C_PATH});
    EXPECT_EQ(closing.status, 1) << closing.err;
    ExpectInOrder(closing.out, {"start parameters [\"796\", \"DODaza60\", \"DODaza60\"]", "Initialize: -1",
                                "notify 0x130 destroyed", "GetInfo: -1"});
}

// Status 2 covers bad command lines and unusable libraries: no module given, a parameter count of
// 9, unparsable --set-params text, a file that will not load, and a library without the entry
// point.
TEST(Qmxhost, BadCommandLinesAndLibrariesAreErrors) {
    const HostRun noModule = RunHost({});
    EXPECT_EQ(noModule.status, 2);
    EXPECT_NE(noModule.err.find("--help"), std::string::npos);
    EXPECT_EQ(RunHost({"--param-count", "9", QMX_KLNB07C_PATH}).status, 2);
    EXPECT_EQ(RunHost({"--set-params", "[1,", QMX_KLNB07C_PATH}).status, 2);
    const HostRun missing = RunHost({"/nonexistent/KLNB07C.so"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot load"), std::string::npos) << missing.err;
    // A library without GetController.
    const HostRun noEntry = RunHost({QMX_TOOLKIT_PATH});
    EXPECT_EQ(noEntry.status, 2);
    EXPECT_NE(noEntry.err.find("no module library"), std::string::npos) << noEntry.err;
}

TEST(Qmxhost, HelpDocumentsOptionsScriptsAndExitStatus) {
    const HostRun run = RunHost({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"--screenshot", "--script", "--modal", "--set-params", "expect NAME.PROP", "Exit status"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

// Checks only that a readable image larger than 100 by 100 pixels was written.
TEST(Qmxhost, ScreenshotSavesTheShownForm) {
    QTemporaryDir dir;
    const QString file = dir.filePath("form.png");
    const HostRun run = RunHost({"--no-system-object", "--screenshot", file, QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);
}

// Commands run in order against the shown form; setparam 4 is answered with -1, and info after
// close answers -1 once the form is destroyed.
TEST(Qmxhost, ScriptDrivesTheControllerAndChecksTheForm) {
    QTemporaryDir dir;
    const QString script = WriteScript(dir, "# the form as the host shows it\n"
                                            "expect Form.Visible True\n"
                                            "setparams [0]\n"
                                            "setparam 4 1\n"
                                            "set Form.Caption \"Invoice drafts\"\n"
                                            "print Form.Caption\n"
                                            "hide\n"
                                            "expect Form.Visible False\n"
                                            "info\n"
                                            "close\n");
    const HostRun run = RunHost({"--no-system-object", "--script", script, QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"notify 0x110 shown", "SetParams: 0", "SetParam: -1", "Form.Caption = Invoice drafts",
                            "notify 0x120 hidden", "GetInfo: 0", "notify 0x130 destroyed", "GetInfo: -1"});
}

TEST(Qmxhost, FailingScriptNamesItsLineAndEndsWithStatus3) {
    QTemporaryDir dir;
    const QString script = WriteScript(dir, "expect Form.Visible True\nexpect Form.Caption nothing\necho never\n");
    const HostRun run = RunHost({"--no-system-object", "--script", script, QMX_KLNB07C_PATH});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("test.qmxs:2: Form.Caption is"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("never"), std::string::npos);
    // The form still ends properly.
    EXPECT_NE(run.out.find("notify 0x130 destroyed"), std::string::npos);

    const QString unknown = WriteScript(dir, "frobnicate now\n");
    const HostRun bad = RunHost({"--no-system-object", "--script", unknown, QMX_KLNB07C_PATH});
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find("unknown command 'frobnicate'"), std::string::npos) << bad.err;
}

// With --modal and no script the host reports the dialog and cancels it, printing ShowModal: 2; a
// script answering OK gives ShowModal: 1 and goes on running after the form is destroyed.
TEST(Qmxhost, ModalFormIsAnsweredByTheScriptOrCancelled) {
    const HostRun cancelled = RunHost({"--no-system-object", "--modal", QMX_KLNB07C_PATH});
    EXPECT_EQ(cancelled.status, 0) << cancelled.err;
    ExpectInOrder(cancelled.out, {"notify 0x110 shown", "dialog", "cancelled", "notify 0x120 hidden", "ShowModal: 2",
                                  "notify 0x130 destroyed"});

    QTemporaryDir dir;
    const QString script = WriteScript(dir, "dialog TfrmBaseGene\nexpect Form.Visible True\nanswer OK\necho after\n");
    const HostRun answered = RunHost({"--no-system-object", "--modal", "--script", script, QMX_KLNB07C_PATH});
    EXPECT_EQ(answered.status, 0) << answered.err;
    ExpectInOrder(answered.out, {"dialog", "ShowModal: 1", "notify 0x130 destroyed", "after"});

    // A script that ends while the dialog waits for an answer has failed.
    const QString unanswered = WriteScript(dir, "dialog TfrmBaseGene\n");
    EXPECT_EQ(RunHost({"--no-system-object", "--modal", "--script", unanswered, QMX_KLNB07C_PATH}).status, 3);
}

} // namespace
