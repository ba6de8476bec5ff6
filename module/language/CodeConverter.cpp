/*
 * Builds the code converter from the client configuration and carries out its single-text
 * conversions, the font rule and the message dialog. Form and value conversion use the same
 * fields. The constructor copies the code pages and modes once and creates the translator only for
 * a non-zero interface mode. Every later text conversion checks translator_ and answers its input
 * when the translator is absent. ApplyFontRule is static, so the dialog here and the form walk's
 * screen and component fonts share one rule.
 */
#include "language/CodeConverter.h"

#include <memory>

#include "config/TaskoraIniC.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Font.h"
#include "qmx/toolkit/Form.h"

namespace qmx {

namespace {

constexpr const char* kChineseFontName = "SimSun";
// Appended to message texts on GB2312 systems and interfaces, which draw the last characters of
// a message too close to the dialog's edge otherwise.
constexpr const char* kMessagePadding = "      ";

// Case folding covers ASCII a–z only; every other byte, including double-byte lead and trail
// bytes, must match exactly.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

const TClassInfo& TCodeConverter::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCodeConverter>("TCodeConverter", &inherited::StaticClassInfo())
            .Property("DesignType", &TCodeConverter::DesignType, &TCodeConverter::SetDesignType)
            .Default(dtClient)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TCodeConverter);

void RegisterCodeConverterClasses() { RegisterClass(TCodeConverter::StaticClassInfo()); }

TCodeConverter::TCodeConverter(TComponent* owner) : TComponent(owner) {
    {
        // The configuration object lives only inside this block; the converter keeps its own
        // copies, so later configuration changes do not reach an existing converter.
        const auto config = std::make_unique<TTaskoraIniC>();
        systemCodePage_ = config->SystemCodePage;
        uiCodePage_ = config->UICodePage;
        dbCodePage_ = config->DBCodePage;
        uiConvertMode_ = config->UIConvertMode;
        dbConvertMode_ = config->DBConvertMode;
    }
    // Only the interface mode decides this: with interface mode 0 and database mode 1, no
    // translator exists, and database values also pass through unchanged.
    if (uiConvertMode_ != 0) translator_ = std::make_unique<TTranslator>();
}

TCodeConverter::~TCodeConverter() = default;

AnsiString TCodeConverter::Big5ToGBText(const AnsiString& text) const {
    if (!translator_ || text.empty()) return text;
    return translator_->TranslateBig5ToGB(text);
}

AnsiString TCodeConverter::GBToBig5Text(const AnsiString& text) const {
    if (!translator_ || text.empty()) return text;
    return translator_->TranslateGBToBig5(text);
}

// Modes 3 and 4 only change fonts, so they fall to the default and the text comes back as given.
AnsiString TCodeConverter::ConvertText(std::uint8_t mode, const AnsiString& text) const {
    switch (mode) {
    case 1: return Big5ToGBText(text);
    case 2: return GBToBig5Text(text);
    default: return text;
    }
}

void TCodeConverter::ApplyFontRule(std::uint8_t mode, TFont* font) {
    if (!font) return;
    TFontCharset charset;
    switch (mode) {
    case 0:
    case 1:
    case 4: charset = GB2312_CHARSET; break;
    case 2:
    case 3: charset = CHINESEBIG5_CHARSET; break;
    default: return;
    }
    // Already in the target name and character set: nothing is assigned, so the control gets no
    // font change at all.
    if (font->Name() == kChineseFontName && font->Charset() == charset) return;
    // One change for both, so that the control shows its texts again once.
    TFont changed;
    changed.Assign(font);
    changed.SetName(kChineseFontName);
    changed.SetCharset(charset);
    font->Assign(&changed);
}

TModalResult TCodeConverter::ShowMessageDialog(const AnsiString& text, TMsgDlgType dialogType,
                                               TMsgDlgButtons buttons) {
    if (text.empty()) return mrNone;
    AnsiString shown = text;
    if (uiCodePage_ == "936" || systemCodePage_ == "936") shown += kMessagePadding;

    std::unique_ptr<TForm> dialog(CreateMessageDialog(shown, dialogType, buttons));
    // Without an owning form (a null owner or one that is no form), the dialog keeps its default
    // caption.
    if (auto* form = dynamic_cast<TCustomForm*>(Owner())) {
        if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
        dialog->SetCaption(form->Caption());
    }
    ApplyFontRule(uiConvertMode_, dialog->Font());
    return dialog->ShowModal();
}

bool HasTypedProperty(const TObject* component, std::string_view propertyName, std::string_view typeName) {
    if (!component || propertyName.empty()) return false;
    const TPropInfo* info = GetPropInfo(component, propertyName);
    return info && SameTextIgnoringCase(info->TypeName, typeName);
}

} // namespace qmx
