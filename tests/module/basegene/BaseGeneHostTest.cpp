// The module run end to end by qmxhost in a demo environment: the base form shown with its
// captions, connected to the in-process application server, closed with Esc; a PNG of it is
// left in the test's output folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "ScopedDemo.h"

namespace qmx::test {
namespace {

// HostRun keeps status at -1 and puts a note in err when qmxhost does not end in time; otherwise
// it holds the exit code and both captured streams.
struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs qmxhost on the module with a script; the demo's registry reaches it through QMX_REGISTRY.
HostRun RunHost(const std::string& script, const QStringList& options = {}) {
    // The temporary folder and the script in it are removed when dir goes out of scope, which is
    // only after the process has finished or been killed.
    QTemporaryDir dir;
    QFile file(dir.filePath("run.qmxs"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.data(), static_cast<qint64>(script.size()));
    file.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the host build its windows and take screenshots without a
    // display; every other variable is passed through, including QMX_REGISTRY from the demo.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    // The caller's options come before the script option, and the module path is the last
    // argument.
    process.start(QMX_QMXHOST_PATH, options + QStringList{"--script", file.fileName(), QMX_KLNB07C_PATH});
    HostRun run;
    // A 60-second limit: on timeout the process is killed and status stays -1, so the test's
    // status check fails and shows the note.
    if (!process.waitForFinished(60000)) {
        process.kill();
        run.err = "qmxhost did not end";
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Each line is searched from just after the end of the previous match, so the lines must appear in
// the given order without overlapping. A failed ASSERT_NE returns from this helper only, and the
// calling test goes on.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing (in order): " << line << "\nin:\n" << text;
        from = at + line.size();
    }
}

TEST(BaseGeneInHost, ShownWithItsCaptionsConnectedAndClosedWithEsc) {
    const ScopedDemo demo;
    const std::string png = std::string(QMX_TEST_OUTPUT_DIR) + "/frmBaseGene.png";
    // An earlier run's picture is deleted first, so the image check below can only pass on a file
    // written by this run.
    QFile::remove(QString::fromStdString(png));
    const HostRun run = RunHost("expect Form.Caption 销项发票底稿导出[诺维克演示公司]\n"
                                "expect tsOption1.Caption 基本选项\n"
                                "expect tsOption2.Caption 系统选项\n"
                                "expect btnOk.Caption 确定\n"
                                "expect MainMidas.Address 127.0.0.1\n"
                                "screenshot " + png + "\n"
                                "key Form Esc\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    // The notifications must come in lifecycle order: created, then Initialize's result, then
    // shown, hidden and destroyed, then the result code.
    ExpectInOrder(run.out, {"notify 0x100 created", "Initialize: 0", "notify 0x110 shown", "notify 0x120 hidden",
                            "notify 0x130 destroyed", "ResultCode: 0"});
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull()) << png;
    // The client area of the 509 x 355 window.
    EXPECT_GT(image.width(), 480);
    EXPECT_GT(image.height(), 300);
}

TEST(BaseGeneInHost, EnglishInterfaceTakesTheEnglishNameAndLanguageFile) {
    reference::DemoOptions options;
    options.UICodePage = "437";
    options.Language = "ENG";
    const ScopedDemo demo(options);
    // Values that contain spaces are quoted in the script; single words such as Cancel are written
    // bare.
    const HostRun run = RunHost("expect Form.Caption \"Export of Sales Invoice Drafts[诺维克演示公司]\"\n"
                                "expect tsOption1.Caption \"Basic Options\"\n"
                                "expect tsOption2.Caption \"System Options\"\n"
                                "expect btnCancel.Caption Cancel\n"
                                "screenshot " + std::string(QMX_TEST_OUTPUT_DIR) + "/frmBaseGene-ENG.png\n"
                                "close\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    ExpectInOrder(run.out, {"Initialize: 0", "notify 0x110 shown", "notify 0x130 destroyed"});
}

TEST(BaseGeneInHost, TooFewStartParametersShowTheMessagesAndTheFormGoes) {
    const ScopedDemo demo;
    // With three start parameters the form shows the shortage message, which the script answers.
    // Initialize gives -1 and the host exits with status 1.
    const HostRun run = RunHost("dialog 启动参数不足!\nanswer OK\n", {"--param-count", "3"});
    ExpectInOrder(run.out, {"notify 0x100 created", "Initialize: -1", "notify 0x130 destroyed"});
    EXPECT_EQ(run.status, 1) << run.err;
}

TEST(BaseGeneStandAlone, TheProgramStartsItselfAndConnects) {
    const ScopedDemo demo;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    // The stand-alone program, run with --print, reports its program code, its caption marked as
    // the Exe version, the server connection and an empty message record.
    process.start(QMX_STANDALONE_PATH, {"--print"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ExpectInOrder(process.readAllStandardOutput().toStdString(),
                  {"ProgramCode: KLNB07", "Caption: " + Gb("销项发票底稿导出[您现在运行的是Exe版本!][诺维克演示公司]"),
                   "Server: connected", "Messages: \n"});
}

} // namespace
} // namespace qmx::test
