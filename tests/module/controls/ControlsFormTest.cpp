// The controls together: registered by name for the form reader, created through the registry,
// and a form holding one of each rendered to controls-form.png next to the test.
#include <QImage>

#include <filesystem>

#include "ControlsFixture.h"
#include "controls/BitCheckBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPageControl.h"
#include "controls/QmControlClasses.h"
#include "controls/QmDBEdit.h"
#include "controls/QmEdit.h"
#include "controls/QmRadioButton.h"
#include "controls/QmRadioGroup.h"
#include "controls/QmSpinEdit.h"

namespace qmx::test {
namespace {

using ControlsFormTest = ControlsFixture;

// Checks that RegisterQmControlClasses adds each named control class with a Factory that builds an
// instance of exactly that class for a given owner. It then builds by hand, on the fixture's form,
// a page control holding one of each control and saves the form as controls-form.png. The second
// test puts every control on the first of three tab sheets and hides the second tab. Captions are
// set through Gb, and the test expects neither an application error nor a dialog while building
// and saving.
TEST_F(ControlsFormTest, EveryClassIsRegisteredAndCreatedByName) {
    RegisterQmControlClasses();
    for (const char* name : {"TDBLabel", "TQmEdit", "TQmDBEdit", "TQmSpinEdit", "TQmRadioButton", "TQmGroupButton",
                             "TQmRadioGroup", "TBitCheckBox", "TExtPageControl"}) {
        const TClassInfo* info = GetClass(name);
        ASSERT_NE(info, nullptr) << name;
        ASSERT_NE(info->Factory, nullptr) << name;
        // Each component is made with the form as owner and deleted at once, so only its class
        // name is checked.
        TComponent* component = info->Factory(form);
        EXPECT_EQ(component->ClassName(), name);
        delete component;
    }
}

TEST_F(ControlsFormTest, AFormWithOneOfEachRenders) {
    form->SetCaption(Gb("控件"));
    form->SetBounds(0, 0, 520, 330);

    auto* pages = Make<TExtPageControl>("pgOption");
    pages->SetBounds(8, 8, 500, 310);
    // Sheets join the page control through SetPageControl; the second tab is hidden and the first
    // made active before controls are added.
    TTabSheet* sheets[3];
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(form);
        sheets[i]->SetName("ts" + std::to_string(i + 1));
        sheets[i]->SetPageControl(pages);
        sheets[i]->SetCaption(Gb(i == 0 ? "基本选项" : i == 1 ? "隐藏" : "系统选项"));
    }
    sheets[1]->SetTabVisible(false);
    pages->SetActivePage(sheets[0]);
    TTabSheet* page = sheets[0];

    auto* edit = Make<TQmEdit>("edEveryHour", page);
    edit->SetBounds(100, 10, 80, 21);
    edit->SetCaption(Gb("每隔小时"));
    edit->SetText("2");
    auto* date = Make<TQmDBEdit>("edPrintDate", page);
    date->SetBounds(100, 40, 100, 21);
    date->SetText("2024/05/31");
    auto* today = Make<TDBLabel>("lblToday", page);
    today->SetCaption(Gb("制表日期"));
    // FocusControl is set after the date edit has its bounds, because the label places itself only
    // when its properties change.
    today->SetFocusControl(date);
    auto* spin = Make<TQmSpinEdit>("meDay", page);
    spin->SetBounds(100, 70, 60, 21);
    spin->SetText("15");
    auto* queue = Make<TQmRadioButton>("rdoQueue", page);
    queue->SetBounds(250, 10, 150, 17);
    queue->SetCaption(Gb("放入工作排程"));
    queue->SetChecked(true);
    auto* now = Make<TQmRadioButton>("rdoRealTime", page);
    now->SetBounds(250, 32, 150, 17);
    now->SetCaption(Gb("立即执行"));
    auto* group = Make<TQmRadioGroup>("rg06", page);
    group->SetBounds(250, 60, 220, 80);
    group->SetCaption(Gb("税额计算"));
    group->SetColumns(2);
    // Three items in two columns; ItemIndex 1 selects the second item.
    for (const char* item : {"含税", "未税", "不计"}) group->Items()->Add(Gb(item));
    group->SetItemIndex(1);
    const char* boxes[] = {"产生日志", "通知", "警示"};
    for (int i = 0; i < 3; ++i) {
        auto* box = Make<TBitCheckBox>(i == 0 ? "chkLog" : i == 1 ? "chkNotify" : "chkAlarm", page);
        box->SetBounds(20, 110 + 24 * i, 120, 17);
        box->SetCaption(Gb(boxes[i]));
        box->SetAllowGrayed(true);
        // The three boxes take checked, unchecked and grayed, so the picture shows each state.
        box->SetState(static_cast<TCheckBoxState>(i == 0 ? cbChecked : i == 1 ? cbUnchecked : cbGrayed));
    }

    // QMX_CONTROLS_TEST_OUTPUT is a directory defined by the build; removing the old file keeps a
    // stale image from passing.
    const std::string path = std::string(QMX_CONTROLS_TEST_OUTPUT) + "/controls-form.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(form->SaveToPng(path));
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    // Only the width is compared with the client area here.
    EXPECT_EQ(saved.width(), form->ClientWidth());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(dialogs.empty());
}

} // namespace
} // namespace qmx::test
