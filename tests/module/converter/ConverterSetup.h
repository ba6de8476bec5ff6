#pragma once
// A dispatch-center installation whose client configuration asks for given code pages, and a
// form that owns a code converter made under it.
#include <memory>
#include <string>

#include "TaskoraInstall.h"
#include "language/CodeConverter.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

// GB2312 and BIG5 bytes of UTF-8 texts.
inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }
inline AnsiString Big5(const char* utf8) { return Utf8ToAnsi(utf8, CP_BIG5); }

// The configuration: system code page, UICodePage and DBCodePage of TaskoraC.ini.
struct CodePages {
    int System = 936;
    const char* UI = "936";
    const char* DB = "936";
};

class ConverterInstall {
public:
    explicit ConverterInstall(const CodePages& pages) {
        install_.SetSystemCodePage(pages.System);
        install_.UseFolder();
        install_.WriteFile("TaskoraC.ini", std::string("[Server Information]\r\nComputerName=127.0.0.1\r\n[CodePage]\r\n") +
                                               "UICodePage=" + pages.UI + "\r\nDBCodePage=" + pages.DB + "\r\n");
    }

private:
    testing::TaskoraInstall install_;
};

// A form (GB2312 fonts, as the framework's forms are stored) with its converter "QmConverter".
struct ConverterForm {
    explicit ConverterForm(const CodePages& pages) : install(pages) {
        form.reset(New<TForm>(nullptr));
        form->SetName("frmTest");
        form->Font()->SetCharset(GB2312_CHARSET);
        converter = new TCodeConverter(form.get());
        converter->SetName("QmConverter");
    }

    template <class T>
    T* Make(const char* name) {
        auto* control = new T(form.get());
        control->SetName(name);
        if constexpr (std::is_base_of_v<TControl, T>) control->SetParent(form.get());
        return control;
    }

    ConverterInstall install;
    std::unique_ptr<TForm> form;
    TCodeConverter* converter = nullptr;
};

} // namespace qmx::test
