/*
 * The root form. Its constructor creates the code converter and the language controller, and
 * Notification clears either pointer once its component is freed. For that reason every method
 * tests converter_ and falls back when it is null. DoCreate applies the creation rules to a copy
 * of the list of owned components and only then runs the base DoCreate. Texts, dialogs and code
 * pages go through the converter when there is one.
 */
#include "controls/QMForm.h"

#include <vector>

#include "controls/QmBtnDBEdit.h"
#include "controls/SelectPanel.h"
#include "controls/TwoStateGlyph.h"
#include "language/CodeConverter.h"
#include "lib/LibRTTI.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Font.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx {

const TClassInfo& TQMForm::StaticClassInfo() {
    // The form publishes no properties of its own; it only registers its class name.
    static const TClassInfo info = TClassInfoBuilder<TQMForm>("TQMForm", &inherited::StaticClassInfo()).Build();
    return info;
}

QMX_REGISTER_CLASS(TQMForm);

namespace {

// The font a component publishes as "Font", or null.
TFont* PublishedFont(TComponent* component) {
    const TPropInfo* info = GetPropInfo(component, "Font");
    if (!info || info->Kind != tkClass) return nullptr;
    // A "Font" class property that is not a TFont gives null.
    return dynamic_cast<TFont*>(GetObjectProp(component, "Font"));
}

} // namespace

TQMForm::TQMForm(TComponent* owner) : TForm(owner) {
    // The form owns the converter, so the form's Notification hears when it is freed.
    converter_ = new TCodeConverter(this);
    converter_->SetName("QmConverter");
    converter_->SetDesignType(dtClient);
    CreateLangController();
}

TQMForm::~TQMForm() = default;

void TQMForm::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    if (operation != opRemove || !component) return;
    if (component == converter_) converter_ = nullptr;
    // Every removal is passed on, so the language side can forget its controller as well.
    ForgetLangController(component);
}

// --- creation ------------------------------------------------------------------------------

void TQMForm::DoCreate() {
    // The interface language is decided once, before the rules run, and holds for every component.
    const bool english = converter_ && converter_->UICodePage() == "437";
    // A copy: a handler of a component may add or free components meanwhile.
    const std::vector<TComponent*> components = ComponentList();
    for (TComponent* component : components) ApplyCreationRules(component, english);
    // The rules run before the base DoCreate, so OnCreate handlers see the prepared components.
    TForm::DoCreate();
}

void TQMForm::ApplyCreationRules(TComponent* component, bool englishInterface) {
    // The system's default input method, whatever the designer stored.
    if (HasPropByName(component, "ImeName")) SetStrPropByName(component, "ImeName", "");

    if (englishInterface)
        if (TFont* font = PublishedFont(component)) {
            font->SetCharset(GB2312_CHARSET);
            font->SetName("Tahoma");
        }

    // Speed buttons include the glyph buttons (TGSpeedButton, TF2Button).
    if (auto* edit = dynamic_cast<TQmBtnDBEdit*>(component)) MakeTwoStateGlyph(edit->F2Button());
    // Each cast is tested on its own, so a component matching more than one kind is treated for
    // each.
    if (auto* button = dynamic_cast<TSpeedButton*>(component)) MakeTwoStateGlyph(button);
    if (auto* button = dynamic_cast<TBitBtn*>(component)) MakeTwoStateGlyph(button);
    if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
        MakeTwoStateGlyph(panel->ListButton());
        MakeTwoStateGlyph(panel->DeleteButton());
        MakeTwoStateGlyph(panel->ClearButton());
    }
}

// --- texts ---------------------------------------------------------------------------------

void TQMForm::GetLangString(std::string_view className, std::string_view key, AnsiString& text, bool convertDefault,
                            const AnsiString& defaultText) {
    AnsiString fallback = defaultText;
    // With a converter and convertDefault set, the default passes through ConvertUIValue as a
    // Variant and comes back as text; otherwise it is used unchanged.
    if (convertDefault && converter_) fallback = converter_->ConvertUIValue(Variant(defaultText)).AsString();
    text = LookupLangText(className, key, fallback);
}

// --- conversion ----------------------------------------------------------------------------

void TQMForm::ConvertInterfaceOnce() {
    if (InterfaceConverted) return;
    // Marked first: converting twice would convert the texts twice, also after a failed attempt.
    InterfaceConverted = true;
    // Without a converter the call only sets the flag, and later calls still do nothing.
    if (converter_) converter_->ConvertForm(this);
}

TModalResult TQMForm::ShowConvertedDialog(const AnsiString& text, TMsgDlgType dialogType, TMsgDlgButtons buttons) {
    // Without a converter the plain MessageDlg is shown, without the converter's caption and font.
    if (!converter_) return MessageDlg(text, dialogType, buttons);
    return converter_->ShowMessageDialog(text, dialogType, buttons);
}

// "936" is the answer for both code pages once the converter is gone.
AnsiString TQMForm::SystemCodePage() const { return converter_ ? converter_->SystemCodePage() : AnsiString("936"); }

AnsiString TQMForm::UICodePage() const { return converter_ ? converter_->UICodePage() : AnsiString("936"); }

} // namespace qmx
