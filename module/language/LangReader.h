#pragma once
// TLangReader: applies a loaded language file to a component and everything it owns. The root
// element stands for a form (or data module); any other element stands for the component of its
// name, the first element of that name anywhere in the file. Components named in the exclusion
// list are not looked up, but what they own still is.
#include <memory>
#include <string_view>
#include <vector>

#include "qmx/platform/XmlDom.h"
#include "qmx/toolkit/Events.h"

namespace qmx {

class TComponent;
class TStrings;
class TFirstElementIndex;

// Around the application of one element to one component.
using TLoadComponentEvent = TEvent<TComponent*, const platform::XmlNode&>;

class TLangReader : public TObject {
public:
    // Texts of the document are read in codePage (the language's, see LangCommon.h); exclude may
    // be null.
    TLangReader(const platform::XmlDocument& document, const TStrings* exclude,
                TLoadComponentEvent beforeLoadComponent, TLoadComponentEvent afterLoadComponent,
                CodePage codePage = SystemAnsiCodePage());
    ~TLangReader() override;

    virtual void ApplyLanguage(TComponent* component);

    // Takes a copy of the names (trimmed); null empties the list.
    void SetExcludeControls(const TStrings* exclude);
    bool IsExcluded(std::string_view name) const;

    const platform::XmlDocument& Document() const { return document_; }

    TLoadComponentEvent BeforeLoadComponent;
    TLoadComponentEvent AfterLoadComponent;

private:
    void LoadElement(TComponent* component, const platform::XmlNode& element);

    platform::XmlDocument document_;
    std::vector<AnsiString> exclude_;
    CodePage codePage_;
    std::unique_ptr<TFirstElementIndex> elements_; // built at the first lookup
};

} // namespace qmx
