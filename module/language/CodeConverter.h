#pragma once
// TCodeConverter: converts a form's interface texts between GB2312 and BIG5 and values between
// the interface, the database and the screen, as the dispatch center's client configuration
// (TaskoraC.ini, code pages and conversion modes) asks. Every framework form carries one, named
// QmConverter; the form has itself converted once when it is first shown.
//
// Conversion modes: 0 none, 1 BIG5 to GB2312, 2 GB2312 to BIG5, 3 none with BIG5 fonts, 4 none
// (a GB2312 interface on a BIG5 system). The character conversion itself is the translator's
// (TTranslator), which exists only when the interface mode is not 0: without it every text and
// value conversion answers its input.
//
//   auto* converter = new TCodeConverter(form);     // reads the client configuration
//   converter->ConvertForm(form);                   // once
//   Variant shown = converter->ConvertDBValue(fromServer);
//   Variant stored = converter->RevertDBValue(shown);
#include <cstdint>
#include <memory>
#include <string_view>

#include "language/DesignType.h"
#include "language/TranslatorU.h"
#include "qmx/Variant.h"
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Dialogs.h"

namespace qmx {

class TCustomForm;
class TFont;

class TCodeConverter : public TComponent {
    QMX_CLASS(TCodeConverter, TComponent)

public:
    // Copies the code pages and modes from the client configuration. Raises the translator's
    // errors when the interface mode asks for conversion and the library cannot be bound.
    explicit TCodeConverter(TComponent* owner);
    ~TCodeConverter() override;

    // Converts the form's caption (on a BIG5 system), its hints, the screen's fonts, and every
    // component the form owns, in the form's component order. Converting twice converts twice.
    void ConvertForm(TCustomForm* form);
    // The caption step of ConvertForm alone: GB2312 to BIG5 when the system code page is 950.
    void ConvertFormCaption(TCustomForm* form);

    // A copy of the value converted in a mode (1 or 2; other modes change nothing). A single
    // value comes back as a text; arrays follow the array rule: one dimension element by element
    // (nested arrays too), two dimensions every element, more dimensions unchanged. A null
    // element of a one-dimensional array raises EVariantTypeCastError. Unassigned and Null values
    // come back as they are.
    Variant ConvertValue(std::uint8_t mode, const Variant& value) const;
    // From stored data towards the screen; errors reach the caller.
    Variant ConvertUIValue(const Variant& value) const { return ConvertValue(uiConvertMode_, value); }
    Variant ConvertDBValue(const Variant& value) const { return ConvertValue(dbConvertMode_, value); }
    // The opposite direction (1 applied as 2, 2 as 1); any other mode and any error answer the
    // value unchanged.
    Variant RevertUIValue(const Variant& value) const { return RevertValue(uiConvertMode_, value); }
    Variant RevertDBValue(const Variant& value) const { return RevertValue(dbConvertMode_, value); }

    // One text through the library; unchanged without a translator, empty stays empty.
    AnsiString Big5ToGBText(const AnsiString& text) const;
    AnsiString GBToBig5Text(const AnsiString& text) const;
    // The text in a mode: 1 BIG5 to GB2312, 2 GB2312 to BIG5, any other mode unchanged.
    AnsiString ConvertText(std::uint8_t mode, const AnsiString& text) const;

    // Modes 0, 1 and 4: "SimSun" with character set 134; modes 2 and 3: "SimSun" with 136; any
    // other mode (or a null font) leaves the font alone. Size, style and colour stay.
    static void ApplyFontRule(std::uint8_t mode, TFont* font);

    // A message dialog captioned with the owning form's caption and with the interface's font;
    // answers its modal result, or 0 for an empty text (nothing shown). The text is shown as
    // given (not converted).
    TModalResult ShowMessageDialog(const AnsiString& text, TMsgDlgType dialogType, TMsgDlgButtons buttons);

    const AnsiString& SystemCodePage() const { return systemCodePage_; }
    const AnsiString& UICodePage() const { return uiCodePage_; }
    const AnsiString& DBCodePage() const { return dbCodePage_; }
    std::uint8_t UIConvertMode() const { return uiConvertMode_; }
    std::uint8_t DBConvertMode() const { return dbConvertMode_; }
    // Stored with the form; changes nothing in the converter.
    TDesignType DesignType() const { return designType_; }
    void SetDesignType(TDesignType designType) { designType_ = designType; }
    // Null when the interface mode is 0.
    const TTranslator* Translator() const { return translator_.get(); }

private:
    Variant RevertValue(std::uint8_t mode, const Variant& value) const;
    // ConvertValue on a copy the caller owns: an error leaves the caller's value untouched.
    void ConvertInPlace(std::uint8_t mode, Variant& value) const;
    void ConvertArrayInPlace(std::uint8_t mode, VariantArray& array) const;

    std::unique_ptr<TTranslator> translator_;
    AnsiString systemCodePage_ = "936";
    AnsiString uiCodePage_ = "936";
    AnsiString dbCodePage_ = "936";
    std::uint8_t uiConvertMode_ = 0;
    std::uint8_t dbConvertMode_ = 0;
    TDesignType designType_ = dtClient;
};

// True when the object's class publishes a property of that name whose type is named typeName
// (both without regard to case); false for a null object or an empty property name.
bool HasTypedProperty(const TObject* component, std::string_view propertyName, std::string_view typeName);

// Registers TCodeConverter with the toolkit's class registry, for form resources that hold one.
// The module's main block calls it; the unit also registers itself when it is linked in.
void RegisterCodeConverterClasses();

} // namespace qmx
