#pragma once
// TTabSet: a row of tabs whose texts are a string list (Tabs), for switching what a form shows
// without pages of its own. Selecting a tab, by a click or by setting TabIndex, asks OnChange
// with the new index (which may refuse) and then runs OnClick. Changing Tabs keeps TabIndex
// where it still names a tab, else moves it to the last one (-1 when none), without events.
#include "qmx/toolkit/Strings.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

// (Sender, NewTab, var AllowChange)
using TTabChangeEvent = TEvent<TObject*, int, bool&>;
template <>
constexpr const char* EventTypeName<TTabChangeEvent>() { return "TTabChangeEvent"; }

namespace detail {
class TabBar;
class NotifyingStringList;
}

class TTabSet : public TWinControl {
    QMX_CLASS(TTabSet, TWinControl)

public:
    explicit TTabSet(TComponent* owner);
    ~TTabSet() override;

    TStrings* Tabs() const;
    void SetTabs(TStrings* tabs);
    int TabIndex() const { return tabIndex_; }
    // -1 .. Tabs->Count()-1, else EListError "Tab index out of bounds"; OnChange may refuse.
    void SetTabIndex(int index);

    TTabChangeEvent OnChange;

protected:
    virtual bool CanChange(int newIndex);
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    bool ClicksOnMouseUp() const override { return false; }

private:
    detail::TabBar* Bar() const;
    void TabsChanged();
    void RebuildBar();

    detail::NotifyingStringList* tabs_ = nullptr;
    int tabIndex_ = -1;
};

} // namespace qmx
