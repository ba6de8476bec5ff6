// The three kinds of panel on one form, rendered for a look.
#include "SelectPanelFixture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace qmx::test {
namespace {

// Builds one panel of each style on a resized form, grabs the form into an image and saves it
// under the build's test output folder so it can be looked at; the assertions check only that the
// grab worked, the file was written and the list area is not blank.
TEST_F(SelectPanelFixture, RendersRangeDiscreteAndUserChoice) {
    form->SetBounds(10, 10, 380, 330);
    TSelectPanel* dates = MakePanel("sp01", 8, 8);
    dates->SetCaption(Gb("选择来源日期"));
    dates->SetValueType(vt_Date);
    dates->SetDateType(dt_YYYYMMDD);
    dates->SetEditMask("9999/99/99;1;_");
    dates->BeginEdit()->SetText("2004/03/01");
    dates->EndEdit()->SetText("2004/03/31");

    TSelectPanel* buyers = MakePanel("sp02", 8, 62);
    buyers->SetCaption(Gb("购方编号"));
    buyers->SetBounds(8, 62, 353, 45);
    buyers->SetOtherWidth(353);
    buyers->SetOtherHeight(110);
    buyers->SetStyle(sp_Discrete);
    buyers->AddValueRow({"C0001", Gb("华东贸易")});
    buyers->AddValueRow({"C0002", Gb("北方电子")});

    TSelectPanel* documents = MakePanel("sp03", 8, 180);
    documents->SetCaption(Gb("来源单号"));
    documents->SetBounds(8, 180, 353, 120);
    documents->SetStyle(sp_UserChoice);
    documents->BeginEdit()->SetText("SO0001");

    // The discrete panel takes its height from SetOtherHeight, so 110 wins over the 45 given in
    // SetBounds.
    EXPECT_EQ(buyers->Height(), 110);
    const QImage image = form->Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const std::string path = std::string(QMX_SELECTPANEL_TEST_OUTPUT) + "/SelectPanels.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    // Something was drawn where the list stands: not one flat colour.
    const QRect listArea(buyers->Left() + 10, buyers->Top() + 20, 100, 40);
    const QImage part = image.copy(listArea);
    // Compares every pixel of the 100 by 40 crop with its top-left one and stops at the first that
    // differs.
    bool varied = false;
    for (int y = 0; y < part.height() && !varied; ++y)
        for (int x = 0; x < part.width() && !varied; ++x) varied = part.pixel(x, y) != part.pixel(0, 0);
    EXPECT_TRUE(varied);
}

} // namespace
} // namespace qmx::test
