// TfrmBaseGene's coded messages: texts from the host, the message record of the current
// operation, and the message dialog with the interface's button captions.
#include <exception>
#include <memory>

#include "forms/BaseGene.h"
#include "forms/BaseGeneU.h"
#include "language/CodeConverter.h"
#include "lib/LibStrsText.h"
#include "qmx/Dispatch.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/Messages.h"

namespace qmx {

namespace {

// Component names of the buttons in the message dialog, relabelled on an interface other than
// "437".
const char* const kButtonNames[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore",
                                    "All", "NoToAll", "YesToAll", "Help"};

bool IsCancelFocused(const TfrmBaseGene& form) {
    return form.btnCancel && form.ActiveControl() == form.btnCancel;
}

void AddText(AnsiString& texts, const AnsiString& text) {
    // Each text is added once, followed by "; ". A text already contained in the record, even as
    // part of a longer one, is not added again.
    if (texts.find(text) == AnsiString::npos) texts += text + "; ";
}

} // namespace

AnsiString TfrmBaseGene::GetMessageText(const AnsiString& type, const AnsiString& id) {
    AnsiString text;
    if (HostObject.IsEmpty()) {
        // Without a host the text names the type and ID it could not fetch.
        text = "Can not Get Message\rType= " + type + ", ID= " + id + " ";
    } else {
        text = CallMethod(HostObject, "GetMessage", Variant(type), Variant(id)).AsString();
    }
    if (InterfaceConverted) text = ConvertDBValue(Variant(text)).AsString();
    return text;
}

void TfrmBaseGene::ShowMessageCode(const AnsiString& code) {
    // Leaving a field by clicking Cancel raises no messages.
    if (IsCancelFocused(*this)) return;
    if (code.empty()) {
        MsgCodes.clear();
        MsgTexts.clear();
        return;
    }
    // The code is recorded before it is parsed, so ConnectServer can show it again later.
    MsgCodes += code + "; ";
    TMessageCode parsed = ParseMessageCode(code);
    // Only numbers above zero are shown. A negative number is looked up without its sign, e.g.
    // "E;-2001" puts message 2001 into the record with no dialog.
    if (!parsed.Show && !parsed.Number.empty() && parsed.Number[0] == '-') parsed.Number.erase(0, 1);
    const AnsiString raw = GetMessageText(parsed.Type, parsed.Number);
    AnsiString text;
    try {
        text = FormatMessageText(raw, std::vector<Variant>(parsed.Args.begin(), parsed.Args.end()));
    } catch (const EMessageFormatError&) {
        // The text and its arguments as they are, so nothing the caller said is lost.
        text = raw + "\r";
        for (const AnsiString& arg : parsed.Args) text += arg + ";";
    }
    AddText(MsgTexts, text);
    // The dialog type follows the type letter, e.g. "E" gives an error box and "Q" a confirmation.
    if (parsed.Show) ShowMessageBox(text, DialogTypeOfLetter(parsed.Type), TMsgDlgButtons{mbOK});
}

void TfrmBaseGene::RecordErrorText(const AnsiString& text) {
    if (IsCancelFocused(*this)) return;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Whitespace-only text counts as empty and clears both records, like an empty message code.
    const AnsiString trimmed =
        first == AnsiString::npos ? AnsiString() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (trimmed.empty()) {
        MsgCodes.clear();
        MsgTexts.clear();
        return;
    }
    // "E;-1" marks a recorded error text, which has no host message to show again.
    MsgCodes += "E;-1; ";
    AddText(MsgTexts, trimmed);
}

TModalResult TfrmBaseGene::ShowMessageId(const AnsiString& type, const AnsiString& id, const std::vector<Variant>& args,
                                         std::int32_t highIndex, TMsgDlgButtons buttons) {
    std::vector<Variant> used;
    // Only arguments 0 to highIndex are passed, cut at the vector's size; highIndex -1 passes
    // none.
    for (std::int32_t i = 0; i <= highIndex && static_cast<std::size_t>(i) < args.size(); ++i) used.push_back(args[i]);
    const AnsiString text = FormatMessageText(GetMessageText(type, id), used);
    // When no buttons are given, the type letter chooses them, e.g. "D" gives Yes/No/Cancel.
    return ShowMessageBox(text, DialogTypeOfLetter(type), buttons.Empty() ? ButtonsOfLetter(type) : buttons);
}

TModalResult TfrmBaseGene::ShowMessageBox(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // While the pages change only errors reach the user.
    if (PageChanging && type != mtError) return 0;
    std::unique_ptr<TForm> dialog(CreateMessageDialog(text, type, buttons));
    dialog->SetCaption(Caption());
    const TCodeConverter* converter = QmConverter();
    // Captions are replaced only on interfaces other than "437", and converted when a converter
    // exists.
    if (UICodePage() != "437") {
        for (const char* name : kButtonNames) {
            auto* button = dynamic_cast<TControl*>(dialog->FindComponent(name));
            if (!button) continue;
            const AnsiString caption = LocalButtonCaption(name);
            button->SetCaption(converter ? converter->ConvertUIValue(Variant(caption)).AsString() : caption);
        }
    }
    if (converter) TCodeConverter::ApplyFontRule(converter->UIConvertMode(), dialog->Font());
    const TModalResult result = dialog->ShowModal();
    dialog.reset();
    if (TWinControl* active = ActiveControl()) PostMessage(active, WM_LBUTTONUP);
    // After an error, focus returns to the last focused control unless that is the form itself or
    // cannot take focus.
    if (type == mtError && LastFocused && LastFocused != this && LastFocused->CanFocus()) LastFocused->SetFocus();
    return result;
}

} // namespace qmx
