// TfrmBaseGene and the keyboard: Esc, F1, F2 and the lookup request, the module file's
// properties, page keys, Enter moving on; the pages and the system page.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ctime>
#include <system_error>

#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/SelectPanel.h"
#include "forms/BaseGene.h"
#include "qmx/toolkit/CustomMemo.h"
#include "qmx/toolkit/DrawGrid.h"
#include "qmx/toolkit/Font.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/MaskEdit.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/TabSheet.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx {

namespace {

// A control asks its form for a lookup with this message, the control in the second parameter.
constexpr Cardinal kLookupRequest = WM_USER + 10;

// The panel or group an inner control belongs to, for the page-end list.
TWinControl* PageEndOwner(TWinControl* control) {
    // An edit inside a select panel or radio group stands for its owner, so listing the panel in
    // PageEndControls covers its inner controls.
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (parent && (parent->InheritsFrom("TSelectPanel") || parent->InheritsFrom("TCustomRadioGroup"))) return parent;
    return control;
}

// The module file's properties, as the file system tells them.
AnsiString ModuleFileProperties(const AnsiString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(path);
    // Lines are joined with '\r'. When the size cannot be read, the error text ends the list and
    // no date is added.
    AnsiString text = "File: " + file.filename().string() + "\rFolder: " + file.parent_path().string();
    const auto size = fs::file_size(file, error);
    if (error) return text + "\r" + error.message();
    text += "\rSize: " + std::to_string(size) + " bytes";
    const auto written = fs::last_write_time(file, error);
    if (!error) {
        // The file clock's time is turned into system time and then local time; a failed
        // conversion or format leaves the date out.
        const std::time_t stamp =
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        std::tm local{};
        char buffer[32];
        if (::localtime_r(&stamp, &local) && std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local))
            text += AnsiString("\rModified: ") + buffer;
    }
    return text;
}

} // namespace

void TfrmBaseGene::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    const bool ctrl = shift.Contains(ssCtrl);
    const bool alt = shift.Contains(ssAlt);
    const bool shiftKey = shift.Contains(ssShift);
    switch (key) {
    // Esc, F1 and F2 are handled and returned from without clearing key.
    case VK_ESCAPE: Close(); return;
    case VK_F1: CallHelp(); return;
    case VK_F2: F2Pressed(key, ActiveControl()); return;
    default: break;
    }
    if (key == 'V' && ctrl && alt && !shiftKey) {
        const AnsiString properties = ModuleFileProperties(ModuleFile);
        const bool pageChanging = PageChanging;
        // ShowMessageBox drops anything but errors while PageChanging is set, so the flag is
        // cleared for this information box and restored afterwards.
        PageChanging = false;
        ShowMessageBox(properties, mtInformation, TMsgDlgButtons{mbOK});
        PageChanging = pageChanging;
        return;
    }
    if (!ctrl || !pgOption) return;
    // Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the
    // previous one. Ctrl+Shift with PageUp or PageDown does nothing.
    const bool previous = (key == VK_TAB && shiftKey) || (key == VK_PRIOR && !shiftKey);
    const bool next = (key == VK_TAB && !shiftKey) || (key == VK_NEXT && !shiftKey);
    if (!previous && !next) return;
    pgOption->SelectNextPage(next);
    key = 0;
}

void TfrmBaseGene::FormKeyPress(TObject*, char& key) {
    if (key == '\r') EnterPressed(key);
}

bool TfrmBaseGene::IsPageEnd(TWinControl* control) const {
    return std::find(PageEndControls.begin(), PageEndControls.end(), PageEndOwner(control)) != PageEndControls.end() ||
           std::find(PageEndControls.begin(), PageEndControls.end(), control) != PageEndControls.end();
}

void TfrmBaseGene::EnterPressed(char& key) {
    TWinControl* control = ActiveControl();
    if (!control) return;
    auto* memo = dynamic_cast<TCustomMemo*>(control);
    const int line = memo ? memo->CaretPos().Y : 0;
    if (auto* grid = dynamic_cast<TDrawGrid*>(control)) {
        key = 0;
        if (grid->Col() < grid->ColCount() - 1) {
            grid->SetCol(grid->Col() + 1);
        } else {
            // At the last column Enter wraps to the first non-fixed column of the next row, adding
            // a row when on the last one. E.g. with five columns and one fixed, Col 4 on the last
            // row adds a row and lands on Col 1 of it.
            if (grid->Row() >= grid->RowCount() - 1) grid->SetRowCount(grid->RowCount() + 1);
            grid->SetCol(grid->FixedCols());
            grid->SetRow(grid->Row() + 1);
        }
        return;
    }
    // Without a page control every field counts as being on the last page, so a page end then only
    // consumes the key.
    const bool lastPage = !pgOption || pgOption->ActivePageIndex() >= pgOption->PageCount() - 1;
    if (IsPageEnd(control)) {
        if (memo && line < 2) return; // a new line
        key = 0;
        if (!lastPage) pgOption->SelectNextPage(true);
        return;
    }
    if (memo && line < 2) return;
    key = 0;
    // With zero parameters WM_NEXTDLGCTL moves focus to the next control in tab order.
    Perform(WM_NEXTDLGCTL, 0, 0);
}

void TfrmBaseGene::FormShow(TObject*) {
    SetCaption(CaptionText + "[" + SystemTitle + "]");
    if (pgOption && pgOption->PageCount() > 0) {
        pgOption->SetActivePageIndex(0);
        pgOptionChange(pgOption);
    }
    ConvertInterfaceOnce();
    // The scheme list's columns and rows come with the scheme pane.
}

void TfrmBaseGene::FocusFirstOnPage() {
    TTabSheet* page = pgOption ? pgOption->ActivePage() : nullptr;
    if (!page) return;
    // Tab orders are tried from 0 upwards among the page's direct windowed children. The first
    // order with no such child ends the search, and a disabled one moves on to the next order.
    for (int order = 0;; ++order) {
        TWinControl* found = nullptr;
        for (int i = 0; i < page->ControlCount() && !found; ++i) {
            auto* child = dynamic_cast<TWinControl*>(page->Controls(i));
            if (child && child->TabOrder() == order) found = child;
        }
        if (!found) return;
        if (!found->Enabled()) continue;
        TWinControl* target = found;
        if (auto* panel = dynamic_cast<TSelectPanel*>(found)) {
            // A range panel is entered at its start edit, any other style at its value list.
            target = panel->Style() == sp_Range ? static_cast<TWinControl*>(panel->BeginEdit())
                                                : static_cast<TWinControl*>(panel->ValueList());
        }
        if (target && target->CanFocus()) target->SetFocus();
        return;
    }
}

void TfrmBaseGene::pgOptionChange(TObject*) { FocusFirstOnPage(); }

void TfrmBaseGene::pgOptionChanging(TObject*, bool& allowChange) {
    // With PageChanging set, the field's OnExit check can only show errors. The panel of an inner
    // control is checked as a whole, and whatever sets CheckFailed during the check keeps the
    // current page.
    PageChanging = true;
    CheckFailed = false;
    TWinControl* control = ActiveControl();
    if (control && control->Parent() && control->Parent()->InheritsFrom("TSelectPanel")) control = control->Parent();
    if (control) {
        const TMethod handler = IsPublishedProp(control, "OnExit") ? GetMethodProp(control, "OnExit") : TMethod();
        try {
            if (handler.Assigned()) handler.As<TNotifyEvent>()(control);
        } catch (...) {
            // The flag is reset before the exception goes on, so later messages are not dropped.
            PageChanging = false;
            throw;
        }
    }
    PageChanging = false;
    allowChange = !CheckFailed;
}

void TfrmBaseGene::tsOption2Show(TObject*) {
    if (SystemPageReady) return;
    ArrangeSystemPage();
    SystemPageReady = true;
}

void TfrmBaseGene::ArrangeSystemPage() {
    if (!tsOption2) return;
    tsOption2->Font()->Assign(Font());
    tsOption2->Font()->SetSize(9);
    if (Width() < 315) SetWidth(315);
    if (Height() < 110) SetHeight(110);
    if (lblToday) {
        lblToday->SetAutoSize(true);
        lblToday->SetLeft(8);
        lblToday->SetTop(12);
    }
    if (edPrintDate) edPrintDate->SetBounds(60, 8, 85, edPrintDate->Height());
    if (btnPrintDate) btnPrintDate->AlignToControl();
}

void TfrmBaseGene::WndProc(TMessage& message) {
    if (message.Msg == kLookupRequest) {
        // Controls send this message with themselves in LParam. It is handled as F2 pressed on
        // that control and does not reach the base class.
        F2Pressed(VK_F2, reinterpret_cast<TWinControl*>(message.LParam));
        return;
    }
    // The last focused control is remembered so ShowMessageBox can give it focus back after an
    // error.
    if (message.Msg == CM_FOCUSCHANGED && message.LParam != 0)
        LastFocused = reinterpret_cast<TWinControl*>(message.LParam);
    TQMForm::WndProc(message);
}

} // namespace qmx
