#pragma once
// ILangRead: applies one element of a language file to one component: each attribute of the
// element names a property path of the component and holds its new value.
#include <string_view>

#include "qmx/platform/XmlNode.h"

namespace qmx {

class TComponent;

class ILangRead {
public:
    virtual ~ILangRead() = default;

    virtual TComponent* GetComponent() const = 0;
    virtual platform::XmlNode GetElement() const = 0;
    virtual void SetComponent(TComponent* component) = 0;
    virtual void SetElement(const platform::XmlNode& element) = 0;
    // The attribute at that position, or of that name; nothing when there is none.
    virtual void LoadAttribute(int index) = 0;
    virtual void LoadAttribute(std::string_view name) = 0;
    // Every attribute, in document order.
    virtual void LoadAll() = 0;
};

} // namespace qmx
