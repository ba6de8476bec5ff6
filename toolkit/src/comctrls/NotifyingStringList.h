#pragma once
// Private: a string list that tells its control after each change (once per BeginUpdate ...
// EndUpdate), for properties such as a tab set's Tabs or a list item's SubItems whose changes
// the control must show.
#include <functional>

#include "qmx/toolkit/StringList.h"

namespace qmx::detail {

class NotifyingStringList : public TStringList {
public:
    explicit NotifyingStringList(std::function<void()> changed) : changed_(std::move(changed)) {}

protected:
    void Changed() override {
        TStringList::Changed();
        if (UpdateCount() == 0 && changed_) changed_();
    }

private:
    std::function<void()> changed_;
};

} // namespace qmx::detail
