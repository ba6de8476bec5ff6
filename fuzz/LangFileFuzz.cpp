// A language file of arbitrary bytes loaded by the language controller and applied to a form
// with labels, lists, a list view, a tree and combo boxes: loading either succeeds or raises
// LanguageControllerError; applying never raises, never crashes, never hangs.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "language/LanguageController.h"
#include "language/LanguageControllerError.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/ListBox.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/TreeView.h"
#include "qmx/toolkit/WwDBComboBox.h"

namespace {

std::string fileName;

template <class T>
T* Make(qmx::TForm* form, const char* name) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    return control;
}

qmx::TForm* MakeForm() {
    using namespace qmx;
    auto* form = New<TForm>(nullptr);
    form->SetName("frmFuzz");
    Make<TLabel>(form, "lblName")->SetCaption("Name");
    Make<TListBox>(form, "lbItems")->Items()->Add("one");
    auto* list = Make<TListView>(form, "lvList");
    list->Columns()->Add()->SetCaption("c0");
    list->Items()->Add()->SetCaption("i0");
    auto* tree = Make<TTreeView>(form, "tvTree");
    tree->Items()->AddChild(tree->Items()->AddChild(nullptr, "root"), "leaf");
    auto* combo = Make<TComboBox>(form, "cboKind");
    combo->Items()->Add("a");
    combo->SetItemIndex(0);
    Make<TwwDBComboBox>(form, "wwKind")->Items()->Add("One\t1");
    return form;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    fileName = "/tmp/fuzz-langfile-" + std::to_string(getpid()) + ".Lng";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qmx::TForm* form = MakeForm();
    auto* controller = new qmx::TLanguageController(form);
    controller->SetTextCodePage(qmx::CP_GB2312);
    controller->ExcludeControls()->Add("lblName");
    controller->SetLangFileName(fileName);
    try {
        controller->SetActive(true);
    } catch (const qmx::LanguageControllerError&) {
    }
    if (controller->Active()) controller->ApplyLanguage(form);
    delete form;
    return 0;
}
