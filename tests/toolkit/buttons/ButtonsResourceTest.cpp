// A form of buttons, menus, a toolbar and a navigator read from its resource: the controls on
// their parents, colours by name, glyph data inline and from image resources, menu trees and
// handlers; and the form rendered to a PNG with its Chinese captions.
#include <QMenuBar>

#include <filesystem>

#include "ButtonsFixture.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DBNavigator.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/ImageList.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/MainMenu.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/Screen.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/ToolBar.h"
#include "qmx/toolkit/ToolButton.h"

namespace qmx::test {

class TfrmButtons : public TForm {
    QMX_CLASS(TfrmButtons, TForm)

public:
    // Reads the form's resource into this instance, so every named control exists once
    // construction returns.
    explicit TfrmButtons(TComponent* owner) : TForm(owner) { ReadFormResources(this); }

    // Each handler appends a line naming its sender or navigator button, so tests compare the
    // events vector with the expected order.
    void btnFindClick(TObject* sender) { events.push_back("find " + static_cast<TComponent*>(sender)->Name()); }
    void mnuOpenClick(TObject* sender) { events.push_back("menu " + static_cast<TComponent*>(sender)->Name()); }
    void navListClick(TObject*, TNavigateBtn button) {
        events.push_back("nav " + std::string(EnumTypeInfo(TNavigateBtn{}).NameOf(button)));
    }

    template <class T>
    T* Find(const char* name) const {
        auto* found = dynamic_cast<T*>(FindComponent(name));
        // A missing or wrongly typed component records a failure and returns null.
        if (!found) ADD_FAILURE() << name << " missing";
        return found;
    }

    std::vector<std::string> events;
};

const TClassInfo& TfrmButtons::StaticClassInfo() {
    // Registers the three handlers under their names, which lets the resource reader bind event
    // properties to them by name.
    static const TClassInfo info = TClassInfoBuilder<TfrmButtons>("TfrmButtons", &inherited::StaticClassInfo())
                                       .Method("btnFindClick", &TfrmButtons::btnFindClick)
                                       .Method("mnuOpenClick", &TfrmButtons::mnuOpenClick)
                                       .Method("navListClick", &TfrmButtons::navListClick)
                                       .Build();
    return info;
}

namespace {

class ButtonsResource : public ::testing::Test {
protected:
    void SetUp() override { form = New<TfrmButtons>(nullptr); }
    void TearDown() override {
        // Clears the pop-up handler one test installs, so it does not answer menus in later tests.
        SetPopupMenuHandler(nullptr);
        delete form;
        Application->ProcessMessages();
    }
    TfrmButtons* form = nullptr;
};

TEST_F(ButtonsResource, ControlsStandOnTheirContainersWithNamedColours) {
    EXPECT_EQ(form->Caption(), UiText("按钮与菜单"));
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_EQ(form->Color(), clBtnFace);
    auto* panel = form->Find<TPanel>("pnlBottom");
    EXPECT_EQ(panel->Color(), clInfoBk);
    EXPECT_EQ(form->Find<TLabel>("lblHint")->Font()->Color(), clNavy);

    auto* ok = form->Find<TBitBtn>("btnOk");
    EXPECT_EQ(ok->Parent(), panel);
    EXPECT_EQ(ok->Caption(), UiText("确定")); // written before the kind, it stays
    EXPECT_EQ(ok->Kind(), bkOK);
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_TRUE(form->Find<TBitBtn>("btnCancel")->Cancel());
    EXPECT_EQ(form->Find<TToolButton>("tbPrint")->Parent(), form->Find<TToolBar>("tbMain"));
}

TEST_F(ButtonsResource, GlyphDataComesInlineOrFromAnImageResource) {
    auto* find = form->Find<TSpeedButton>("btnFind");
    EXPECT_EQ(find->Glyph()->Width(), 32); // images/find.bmp: two 16 x 16 images
    EXPECT_EQ(find->NumGlyphs(), 2);
    EXPECT_EQ(find->Glyph()->Pixels(6, 6), clRed);
    EXPECT_EQ(find->Glyph()->TransparentColor(), clOlive);

    auto* all = form->Find<TSpeedButton>("btnAll");
    EXPECT_EQ(all->Glyph()->Width(), 16); // the original's layout: its length before the BMP
    EXPECT_EQ(all->NumGlyphs(), 1);
    EXPECT_EQ(all->Glyph()->Pixels(7, 7), clBlack);
    EXPECT_EQ(all->Glyph()->Pixels(0, 15), clFuchsia);

    // One group: the button written down is down.
    EXPECT_TRUE(find->Down());
    form->Show();
    // Clicking btnAll puts it down and releases btnFind, since the two share a group. Its OnClick
    // is btnFindClick, which records btnAll as the sender.
    Click(all->Widget());
    EXPECT_TRUE(all->Down());
    EXPECT_FALSE(find->Down());
    EXPECT_EQ(form->events, (std::vector<std::string>{"find btnAll"}));

    auto* images = form->Find<TImageList>("ilTools");
    EXPECT_EQ(images->Count(), 2);
    EXPECT_EQ(form->Find<TToolBar>("tbMain")->Images(), images);
}

TEST_F(ButtonsResource, MenusAreReadAsTreesWithTheirHandlers) {
    auto* menu = form->Find<TMainMenu>("mnuMain");
    EXPECT_EQ(form->Menu(), menu);
    ASSERT_EQ(menu->Items()->Count(), 2);
    auto* file = form->Find<TMenuItem>("mnuFile");
    EXPECT_EQ(file->Parent(), menu->Items());
    ASSERT_EQ(file->Count(), 3);
    EXPECT_TRUE(file->Items(1)->IsLine());
    auto* open = form->Find<TMenuItem>("mnuOpen");
    EXPECT_EQ(ShortCutToText(open->ShortCut()), "Ctrl+O");
    EXPECT_TRUE(form->Find<TMenuItem>("mnuLarge")->Checked());
    form->Find<TMenuItem>("mnuSmall")->SetChecked(true);
    // Checking mnuSmall clears mnuLarge, so the two items act as one radio group.
    EXPECT_FALSE(form->Find<TMenuItem>("mnuLarge")->Checked());

    // IsShortCut also runs the matched item, which is why mnuOpen's click is the first event
    // expected below.
    EXPECT_TRUE(menu->IsShortCut('O', TShiftState{ssCtrl}));
    // The toolbar's drop-down menu, answered by the pop-up handler.
    SetPopupMenuHandler([](TPopupMenu& shown, TPoint) { return shown.Items()->Items(0); });
    form->Show();
    auto* print = form->Find<TToolButton>("tbPrint");
    // Clicking near the right edge of tbPrint opens its drop-down. The handler returns the first
    // item, which adds mnuA4's click.
    Click(print->Widget(), QPoint(print->Width() - 4, 8));
    EXPECT_EQ(form->events, (std::vector<std::string>{"menu mnuOpen", "menu mnuA4"}));

    auto* nav = form->Find<TDBNavigator>("navList");
    EXPECT_EQ(nav->Buttons(nbLast)->Hint(), UiText("最后一笔"));
    EXPECT_FALSE(nav->Buttons(nbInsert)->Visible());
    Click(nav->Buttons(nbLast)->Widget());
    EXPECT_EQ(form->events.back(), "nav nbLast");
}

TEST_F(ButtonsResource, AnUnknownColourNameIsAnErrorOfItsLine) {
    TForm target(nullptr);
    TFormResourceReader reader(&target);
    // The error must cite the resource's third line, where the unknown colour stands, together
    // with the component and the property.
    const TFormResource resource = ParseFormResource("object frmX: TForm\n  Color = clBtnFace\n  Color = clNoSuchColour\nend\n", "frmX.qfm");
    try {
        reader.Read(resource);
        FAIL();
    } catch (const EFormResourceError& error) {
        EXPECT_STREQ(error.what(), "frmX.qfm(3): frmX.Color: unknown value clNoSuchColour for TColor");
    }
    // The earlier Color line was already applied before the error, so the form keeps clBtnFace.
    EXPECT_EQ(target.Color(), clBtnFace);
}

TEST_F(ButtonsResource, TheFormRendersToAPngWithItsChineseCaptions) {
    Screen->MenuFont()->SetCharset(GB2312_CHARSET);
    // Rebuilds the menu bar after the menu font's charset changes, so the captions are decoded
    // through GB2312.
    form->Find<TMainMenu>("mnuMain")->MenuChanged(nullptr, true);
    form->Show();
    Application->ProcessMessages();
    const std::string path = std::string(QMX_BUTTONS_ARTEFACTS) + "/frmButtons.png";
    // Removing any earlier file first means the load below can only succeed if this run wrote the
    // file.
    std::filesystem::remove(path);
    ASSERT_TRUE(form->SaveToPng(path));
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), form->ClientWidth());
    // The image covers the client area plus the menu bar above it.
    EXPECT_EQ(image.height(), form->ClientHeight() + form->Menu()->MenuBar()->height());
    // The bar shows the menu's captions decoded from GB2312.
    EXPECT_EQ(form->Menu()->MenuBar()->actions()[0]->text(), QString::fromUtf8("文件(&F)"));
    // Restores the shared screen menu charset so later tests see the default.
    Screen->MenuFont()->SetCharset(DEFAULT_CHARSET);
}

} // namespace
} // namespace qmx::test
