// The code converter: ConvertValue (GB2312 to BIG5) over a two-level array holding 1 MB of text,
// against the raw pipeline (iconv, OpenCC's s2tw converter, iconv) on the same elements; goal: our
// throughput at least 0.7 of the raw pipeline's. Also ConvertForm of a form of 150 controls
// (median), and the creation of a converter once the library is loaded (goal: under 1 ms).
#include <benchmark/benchmark.h>
#include <opencc/SimpleConverter.hpp>

#include <iconv.h>
#include <stdlib.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "language/CodeConverter.h"
#include "qmx/platform/Registry.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/CheckBox.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Label.h"

namespace {

namespace fs = std::filesystem;

// A dispatch-center installation asking for a BIG5 interface over a GB2312 database on a GB2312
// system, so that the converter loads the library and both modes are 2.
void InstallBig5Interface() {
    std::string folder = (fs::temp_directory_path() / "converter-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    folder += "/";
    std::ofstream(folder + "TaskoraC.ini") << "[Server Information]\r\nComputerName=127.0.0.1\r\n"
                                              "[CodePage]\r\nUICodePage=950\r\nDBCodePage=936\r\n";
    std::ofstream(folder + "registry.reg") << "Windows Registry Editor Version 5.00\r\n\r\n"
                                              "[HKEY_LOCAL_MACHINE\\Software\\QMX\\Taskora]\r\n"
                                              "\"ClientPath\"=\"" + folder + "\"\r\n";
    setenv("QMX_REGISTRY", (folder + "registry.reg").c_str(), 1);
    setenv("QMX_ACP", "936", 1);
    qmx::platform::ReloadRegistry();
}

// Run-parameter-like rows: texts that need the phrase tables, codes and numbers.
const qmx::Variant& RowsOfText() {
    static const qmx::Variant rows = [] {
        const char* samples[] = {"销售发票草稿导出", "KLNB07", "客户编号 0001", "含税金额 1234.56",
                                 "头发里面的面条", "后来的干部开了发票。", "条件方案：本月的发票与折让单",
                                 "皇后大道东 88 号"};
        std::vector<qmx::AnsiString> texts;
        for (const char* s : samples) texts.push_back(qmx::Utf8ToAnsi(s, qmx::CP_GB2312));
        std::vector<qmx::Variant> outer;
        std::size_t bytes = 0;
        while (bytes < (1u << 20)) {
            std::vector<qmx::Variant> row;
            for (const auto& t : texts) {
                row.emplace_back(t);
                bytes += t.size();
            }
            outer.push_back(qmx::VarArrayOf(std::move(row)));
        }
        return qmx::VarArrayOf(std::move(outer));
    }();
    return rows;
}

std::size_t TextBytes() {
    std::size_t bytes = 0;
    for (const auto& row : RowsOfText().AsArray().Elements())
        for (const auto& cell : row.AsArray().Elements()) bytes += cell.AsString().size();
    return bytes;
}

qmx::TForm* Host() {
    static qmx::TForm* form = [] {
        auto* f = qmx::New<qmx::TForm>(nullptr);
        f->SetName("frmBench");
        return f;
    }();
    return form;
}

qmx::TCodeConverter* SharedConverter() {
    static qmx::TCodeConverter* converter = new qmx::TCodeConverter(Host());
    return converter;
}

void Ours_ConvertValue(benchmark::State& state) {
    qmx::TCodeConverter& converter = *SharedConverter();
    converter.GBToBig5Text(qmx::Utf8ToAnsi("发票", qmx::CP_GB2312)); // tables loaded outside the measurement
    for (auto _ : state) benchmark::DoNotOptimize(converter.ConvertValue(2, RowsOfText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes()));
}

std::string RawIconv(iconv_t cd, const std::string& input, std::size_t outSize) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(outSize, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    out.resize(out.size() - outLeft);
    return out;
}

// The same elements through iconv and OpenCC directly, descriptors and converter made once.
void Raw_ConvertValue(benchmark::State& state) {
    iconv_t decode = iconv_open("UTF-8", "CP936");
    iconv_t encode = iconv_open("CP950", "UTF-8");
    const opencc::SimpleConverter converter(std::string(QMLANGUAGE_OPENCC_DATA_DIR) + "/s2tw.json");
    std::vector<std::string> out;
    for (auto _ : state) {
        out.clear();
        for (const auto& row : RowsOfText().AsArray().Elements())
            for (const auto& cell : row.AsArray().Elements()) {
                const qmx::AnsiString text = cell.AsString();
                const std::string converted = converter.Convert(RawIconv(decode, text, text.size() * 2));
                out.push_back(RawIconv(encode, converted, converted.size()));
            }
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(decode);
    iconv_close(encode);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes()));
}

// 150 controls as an option form has them, with GB2312 texts.
qmx::TForm* MakeForm() {
    auto* form = qmx::New<qmx::TForm>(nullptr);
    form->SetName("frmOptions");
    form->Font()->SetCharset(qmx::GB2312_CHARSET);
    const qmx::AnsiString caption = qmx::Utf8ToAnsi("客户编号", qmx::CP_GB2312);
    const qmx::AnsiString item = qmx::Utf8ToAnsi("发票", qmx::CP_GB2312);
    for (int i = 0; i < 150; ++i) {
        const std::string name = "c" + std::to_string(i);
        qmx::TControl* control = nullptr;
        switch (i % 5) {
        case 0: { auto* c = new qmx::TLabel(form); c->SetCaption(caption); control = c; break; }
        case 1: { auto* c = new qmx::TEdit(form); c->SetText(item); control = c; break; }
        case 2: { auto* c = new qmx::TCheckBox(form); c->SetCaption(caption); control = c; break; }
        case 3: {
            auto* c = new qmx::TComboBox(form);
            c->Items()->Add(item);
            c->Items()->Add(caption);
            control = c;
            break;
        }
        default: { auto* c = new qmx::TButton(form); c->SetCaption(caption); c->SetHint(item); control = c; break; }
        }
        control->SetName(name);
        control->SetParent(form);
        control->SetBounds((i % 10) * 60, (i / 10) * 24, 56, 22);
    }
    return form;
}

void Ours_ConvertForm150(benchmark::State& state) {
    qmx::TCodeConverter& converter = *SharedConverter();
    for (auto _ : state) {
        state.PauseTiming();
        qmx::TForm* form = MakeForm();
        QApplication::processEvents(); // as the form's event loop would have before it is shown
        state.ResumeTiming();
        converter.ConvertForm(form);
        state.PauseTiming();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Every form creates its converter: the configuration is read again and the loaded library bound.
void Ours_CreateConverterAgain(benchmark::State& state) {
    SharedConverter();
    for (auto _ : state) delete new qmx::TCodeConverter(Host());
}

} // namespace

BENCHMARK(Ours_ConvertValue)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_ConvertValue)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_ConvertForm150)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Ours_CreateConverterAgain)->Unit(benchmark::kMicrosecond);

namespace {

// Also keeps the creation time, which is judged against a fixed limit.
class ConverterReporter : public qmx::bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_name.function_name == "Ours_CreateConverterAgain") creationMicroseconds = run.GetAdjustedRealTime();
        RatioReporter::ReportRuns(runs);
    }
    double creationMicroseconds = -1;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallBig5Interface();
    ConverterReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios({{"Ours_ConvertValue", "Raw_ConvertValue"}}, 1.0 / 0.7, "time ratio");
    if (reporter.creationMicroseconds >= 0)
        std::printf("converter creation: %.1f us (goal: under 1000 us)%s\n", reporter.creationMicroseconds,
                    reporter.creationMicroseconds < 1000 ? "" : "  MISSED");
    return 0;
}
