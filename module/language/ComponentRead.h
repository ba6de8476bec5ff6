#pragma once
// TComponentRead: applies the attributes of a language-file element to a component. The name of
// an attribute is a property path, its text the new value:
//
//   Caption="Save"                 the component's Caption
//   Font.Name="SimSun"             through a class property (Font) to its property
//   Items_2="third line"           line 2 of the component's string list (lines are added)
//   Columns_1.Caption="Amount"     a list view's column 1; Items_n an item, a tree view's node
//                                  with absolute index n, a collection's item n
//
// Nothing here raises: a path through a missing object, an index beyond the end or a value that
// a property does not accept leaves the component as it was.
#include <string_view>

#include "language/LangRead.h"

namespace qmx {

class TComponentRead : public ILangRead {
public:
    // Texts are read in codePage (the language's, see LangCommon.h).
    TComponentRead(TComponent* component, const platform::XmlNode& element,
                   CodePage codePage = SystemAnsiCodePage());

    TComponent* GetComponent() const override { return component_; }
    platform::XmlNode GetElement() const override { return element_; }
    void SetComponent(TComponent* component) override { component_ = component; }
    void SetElement(const platform::XmlNode& element) override { element_ = element; }
    void LoadAttribute(int index) override;
    void LoadAttribute(std::string_view name) override;
    void LoadAll() override;

    // Lines a string list may be padded to: a language file cannot make a list of a billion
    // empty lines.
    static constexpr int MaxLineIndex = 65535;

protected:
    // Applies one attribute node of the element to the component.
    virtual void ApplyAttribute(const platform::XmlNode& attribute);

    CodePage TextCodePage() const { return codePage_; }

private:
    TComponent* component_;
    platform::XmlNode element_;
    CodePage codePage_;
};

} // namespace qmx
