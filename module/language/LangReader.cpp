/*
 * Applies a language document to a component tree. ApplyLanguage first applies the root element to
 * a form or data module. It then applies the element carrying the component's name, unless that
 * name is excluded, and recurses into each owned component. Each application goes through
 * LoadElement, which fires the load events around a reader chosen by TReaderFactory.
 */
#include "language/LangReader.h"

#include "language/LangXml.h"
#include "language/ReaderFactory.h"
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

bool IsFormOrDataModule(const TComponent& component) {
    return component.InheritsFrom("TCustomForm") || component.InheritsFrom("TDataModule");
}

} // namespace

TLangReader::TLangReader(const platform::XmlDocument& document, const TStrings* exclude,
                         TLoadComponentEvent beforeLoadComponent, TLoadComponentEvent afterLoadComponent,
                         CodePage codePage)
    : BeforeLoadComponent(std::move(beforeLoadComponent)), AfterLoadComponent(std::move(afterLoadComponent)),
      document_(document), codePage_(codePage) {
    SetExcludeControls(exclude);
}

TLangReader::~TLangReader() = default;

void TLangReader::SetExcludeControls(const TStrings* exclude) {
    exclude_.clear();
    if (!exclude) return;
    for (int i = 0; i < exclude->Count(); ++i) exclude_.emplace_back(Trim(exclude->Get(i)));
}

// Names are trimmed and compared without regard to case, so " button1" excludes Button1.
bool TLangReader::IsExcluded(std::string_view name) const {
    name = Trim(name);
    for (const AnsiString& excluded : exclude_)
        if (AnsiSameText(excluded, name)) return true;
    return false;
}

void TLangReader::LoadElement(TComponent* component, const platform::XmlNode& element) {
    if (BeforeLoadComponent) BeforeLoadComponent(component, element);
    TReaderFactory::CreateReader(component, element, codePage_)->LoadAll();
    if (AfterLoadComponent) AfterLoadComponent(component, element);
}

void TLangReader::ApplyLanguage(TComponent* component) {
    if (!component) return;
    const platform::XmlNode root = document_.DocumentElement();
    // Only a form or data module takes the root element; the root stays a candidate in the name
    // lookup below.
    if (IsFormOrDataModule(*component) && !root.IsNull()) LoadElement(component, root);
    if (!component->Name().empty() && !IsExcluded(component->Name())) {
        // The index is built once, at the first named component that is not excluded, and is
        // reused for every later lookup.
        if (!elements_) elements_ = std::make_unique<TFirstElementIndex>(document_, codePage_);
        const platform::XmlNode element = elements_->Find(component->Name());
        if (!element.IsNull()) LoadElement(component, element);
    }
    // By position: a handler of the load events may add or free components while this runs.
    for (int i = 0; i < component->ComponentCount(); ++i) ApplyLanguage(component->Components(i));
}

} // namespace qmx
