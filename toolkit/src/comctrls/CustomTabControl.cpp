/*
 * Runs a tab strip above, below or beside a client area: the control keeps its own list of
 * captions, objects and the selected index, and rebuilds a detail::TabBar child from that list
 * whenever it changes. Clicks and arrow keys go through SelectTabByUser, which asks OnChanging
 * before it moves the selection and then fires OnChange. Every change to size, font, position, tab
 * height or width goes through LayoutBar, which places the bar and sets the frame around
 * DisplayRect. When owner drawing is on, the bar calls back into PaintTab, which lends the painter
 * to the control's canvas for DrawTab or OnDrawTab.
 */
#include "qmx/toolkit/CustomTabControl.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "comctrls/TabBar.h"
#include "comctrls/TabControlWidget.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TCustomTabControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomTabControl>("TCustomTabControl", &inherited::StaticClassInfo())
            .Declare("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine).Default(false)
            .Declare("OwnerDraw", &TCustomTabControl::OwnerDraw, &TCustomTabControl::SetOwnerDraw).Default(false)
            .Declare("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight).Type("Smallint").Default(0)
            .Declare("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition).Default(tpTop)
            .Declare("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth).Type("Smallint").Default(0)
            .Declare("OnChange", &TCustomTabControl::OnChange)
            .Declare("OnChanging", &TCustomTabControl::OnChanging)
            .Declare("OnDrawTab", &TCustomTabControl::OnDrawTab)
            .Abstract()
            .Build();
    return info;
}

// Uses a new detail::TabControlWidget as the control's widget; LayoutBar later reads its Frame
// field through a static_cast, so the widget must be of that type.
TCustomTabControl::TCustomTabControl(TComponent* owner)
    : TCustomTabControl(owner, new detail::TabControlWidget) {}

TCustomTabControl::TCustomTabControl(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    Init();
}

// Only the canvas is deleted here; the bar was created with the control's widget as its Qt parent.
TCustomTabControl::~TCustomTabControl() { delete canvas_; }

void TCustomTabControl::Init() {
    canvas_ = new TCanvas;
    bar_ = new detail::TabBar(Widget());
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setElideMode(Qt::ElideNone);
    bar_->setFocusPolicy(Qt::StrongFocus);
    // A press only asks for a selection; SelectTabByUser decides, and a vetoed or repeated press
    // leaves the selection as it was.
    bar_->TabPressed = [this](int index) { detail::Guarded(this, [&] { SelectTabByUser(index); }); };
    bar_->OwnerDrawn = [this] { return ownerDraw_; };
    bar_->PaintTab = [this](QPainter& painter, int index, const QRect&, bool active) {
        PaintTab(painter, index, active);
    };
    // The first value of the size is always the strip's thickness. On the left or right the tab
    // lies sideways, so the two values swap: thickness comes first and the length (TabWidth, or
    // the natural height when TabWidth is 0) comes second. The index is not used.
    bar_->AdjustTabSize = [this](int index, QSize natural) {
        const int height = EffectiveTabHeight();
        const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
        (void)index;
        if (vertical) return QSize(height, tabWidth_ > 0 ? tabWidth_ : natural.height());
        return QSize(tabWidth_ > 0 ? tabWidth_ : natural.width(), height);
    };
    Widget()->setFocusProxy(bar_);
    SetTabStop(true);
    SetColor(clBtnFace);
    // LayoutBar must come after SetBounds, because it reads Width and Height to place the bar.
    SetBounds(0, 0, 289, 193);
    LayoutBar();
}

// --- tabs -----------------------------------------------------------------------------------

AnsiString TCustomTabControl::TabCaption(int tabIndex) const {
    // Out-of-range indexes throw here, but TabObject returns nullptr for the same input.
    if (tabIndex < 0 || tabIndex >= TabCount())
        throw EListError("Tab index out of bounds (" + std::to_string(tabIndex) + ")");
    return tabs_[static_cast<std::size_t>(tabIndex)].Caption;
}

TObject* TCustomTabControl::TabObject(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= TabCount()) return nullptr;
    return tabs_[static_cast<std::size_t>(tabIndex)].Object;
}

void TCustomTabControl::InsertTab(int tabIndex, const AnsiString& caption, TObject* object) {
    // Out-of-range positions are clamped rather than rejected: with 3 tabs, InsertTab(-5) inserts
    // at 0 and InsertTab(99) appends at 3.
    tabIndex = std::clamp(tabIndex, 0, TabCount());
    const bool wasEmpty = tabs_.empty();
    tabs_.insert(tabs_.begin() + tabIndex, Tab{caption, object});
    // As the native control did: the first tab becomes the selected one, and the selection
    // stays on its tab when one is inserted before it.
    if (wasEmpty) tabIndex_ = 0;
    else if (tabIndex_ >= tabIndex) ++tabIndex_;
    // The whole bar is rebuilt, not just one tab, so the bar's tab indexes stay the same as the
    // positions in tabs_.
    RebuildBar();
}

void TCustomTabControl::DeleteTab(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= TabCount()) return;
    tabs_.erase(tabs_.begin() + tabIndex);
    // The selection follows its tab when an earlier tab is removed. With tab 2 selected, deleting
    // tab 0 moves the selection to 1, and deleting tab 2 leaves no selection (-1). Neither case
    // fires OnChanging or OnChange.
    if (tabIndex < tabIndex_) --tabIndex_;
    else if (tabIndex == tabIndex_) tabIndex_ = -1;
    RebuildBar();
}

void TCustomTabControl::SetTabCaption(int tabIndex, const AnsiString& caption) {
    if (tabIndex < 0 || tabIndex >= TabCount()) return;
    tabs_[static_cast<std::size_t>(tabIndex)].Caption = caption;
    if (bar_) {
        // Only this tab's text changes. LayoutBar runs next because the tab's natural width may
        // have changed.
        bar_->setTabText(tabIndex, ToDisplay(caption));
        LayoutBar();
    }
}

void TCustomTabControl::SetTabIndexValue(int tabIndex) {
    // Any index outside -1..TabCount()-1 becomes -1, and the result is stored without asking
    // OnChanging.
    if (tabIndex < -1 || tabIndex >= TabCount()) tabIndex = -1;
    tabIndex_ = tabIndex;
    if (!bar_) return;
    // The blocker keeps the bar from emitting its own signals while the index is set from code.
    // With -1, the bar keeps whatever tab it last showed as current.
    const QSignalBlocker blocker(bar_);
    if (tabIndex_ >= 0) bar_->setCurrentIndex(tabIndex_);
    bar_->update();
}

void TCustomTabControl::RebuildBar() {
    if (!bar_) return;
    {
        const QSignalBlocker blocker(bar_);
        while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
        for (const Tab& tab : tabs_) bar_->addTab(ToDisplay(tab.Caption));
        if (tabIndex_ >= 0 && tabIndex_ < bar_->count()) bar_->setCurrentIndex(tabIndex_);
    }
    LayoutBar();
}

bool TCustomTabControl::SelectTabByUser(int tabIndex) {
    // Returns false, firing no event, for an out-of-range index, for the tab already selected, or
    // when OnChanging vetoes; OnChange fires only after the new index is stored.
    if (tabIndex < 0 || tabIndex >= TabCount() || tabIndex == tabIndex_) return false;
    if (!CanChange()) return false;
    SetTabIndexValue(tabIndex);
    Change();
    return true;
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    // The handler may set allow to false to keep the current tab.
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange) OnChange(this);
}

// --- properties -----------------------------------------------------------------------------

void TCustomTabControl::SetMultiLine(bool multiLine) {
    if (multiLine == multiLine_) return;
    multiLine_ = multiLine;
    // Qt's tab bar has one row: without scroll buttons the tabs share the width instead.
    if (bar_) {
        // In multi-line mode scroll buttons are off and captions are elided at the right, so every
        // tab stays within the strip.
        bar_->setUsesScrollButtons(!multiLine_);
        bar_->setElideMode(multiLine_ ? Qt::ElideRight : Qt::ElideNone);
    }
    LayoutBar();
}

void TCustomTabControl::SetOwnerDraw(bool ownerDraw) {
    if (ownerDraw == ownerDraw_) return;
    ownerDraw_ = ownerDraw;
    if (bar_) bar_->update();
}

void TCustomTabControl::SetTabPosition(TTabPosition position) {
    if (position == tabPosition_) return;
    tabPosition_ = position;
    LayoutBar();
    // Realign follows because DisplayRect, and with it the client area given to children, moves
    // with the strip's side.
    Realign();
}

void TCustomTabControl::SetTabHeight(int height) {
    // Negative heights count as 0, which means a height derived from the font.
    height = std::max(0, height);
    if (height == tabHeight_) return;
    tabHeight_ = height;
    LayoutBar();
    Realign();
}

void TCustomTabControl::SetTabWidth(int width) {
    width = std::max(0, width);
    if (width == tabWidth_) return;
    tabWidth_ = width;
    // Unlike the height, the width does not change how thick the strip is, so DisplayRect stays
    // the same and no Realign is needed.
    LayoutBar();
}

// --- geometry -------------------------------------------------------------------------------

int TCustomTabControl::EffectiveTabHeight() const {
    if (tabHeight_ > 0) return tabHeight_;
    const QFontMetrics metrics(Font()->ToQFont());
    // The height has a floor of 18: a font 13 pixels high gives max(18, 18) = 18, and one 16 high
    // gives 21.
    return std::max(18, metrics.height() + 5);
}

TRect TCustomTabControl::DisplayRect() const {
    // The strip is the tab height plus 2, and the client area keeps a 4-pixel margin from the
    // strip and from the other edges. At the default 289x193 with a strip of 20 and tabs on top,
    // the result is Rect(4, 24, 285, 189).
    const int strip = EffectiveTabHeight() + 2;
    const int w = Width();
    const int h = Height();
    TRect r;
    switch (tabPosition_) {
    case tpTop: r = Rect(4, strip + 4, w - 4, h - 4); break;
    case tpBottom: r = Rect(4, 4, w - 4, h - strip - 4); break;
    case tpLeft: r = Rect(strip + 4, 4, w - 4, h - 4); break;
    case tpRight: r = Rect(4, 4, w - strip - 4, h - 4); break;
    }
    // On a control too small for the strip, the rectangle collapses to an empty one instead of
    // turning inside out. For example, with tabs on top, height 20 and strip 20, the top is 24, so
    // a bottom of 16 becomes 24.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TCustomTabControl::LayoutBar() {
    if (!bar_) return;
    const int strip = EffectiveTabHeight() + 2;
    const int w = std::max(0, Width());
    const int h = std::max(0, Height());
    switch (tabPosition_) {
    case tpTop:
        bar_->setShape(QTabBar::RoundedNorth);
        // The bar runs across the control inset by 2 at each end and is one strip thick: at width
        // 289 and strip 20 the geometry is (2, 0, 285, 20).
        bar_->setGeometry(2, 0, std::max(0, w - 4), strip);
        break;
    case tpBottom:
        bar_->setShape(QTabBar::RoundedSouth);
        bar_->setGeometry(2, std::max(0, h - strip), std::max(0, w - 4), strip);
        break;
    case tpLeft:
        bar_->setShape(QTabBar::RoundedWest);
        bar_->setGeometry(0, 2, strip, std::max(0, h - 4));
        break;
    case tpRight:
        bar_->setShape(QTabBar::RoundedEast);
        bar_->setGeometry(std::max(0, w - strip), 2, strip, std::max(0, h - 4));
        break;
    }
    const TRect d = DisplayRect();
    auto* widget = static_cast<detail::TabControlWidget*>(Widget());
    if (widget) {
        // The frame drawn by the widget surrounds the client area with 2 pixels to spare on every
        // side.
        widget->Frame = QRect(d.Left - 2, d.Top - 2, d.Width() + 4, d.Height() + 4);
        widget->update();
    }
    // raise keeps the bar above any children that Realign has placed in the client area.
    bar_->raise();
    bar_->update();
}

TRect TCustomTabControl::TabRect(int tabIndex) const {
    if (!bar_ || tabIndex < 0 || tabIndex >= bar_->count()) return {};
    // The bar's tab rectangle is moved from bar coordinates into control coordinates by the bar's
    // position.
    const QRect r = bar_->tabRect(tabIndex).translated(bar_->pos());
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
    if (!bar_) return -1;
    // Takes control coordinates, the inverse of TabRect, and returns whatever the bar's tabAt
    // reports for a point outside every tab.
    return bar_->tabAt(QPoint(x, y) - bar_->pos());
}

void TCustomTabControl::AdjustClientRect(TRect& rect) const { rect = DisplayRect(); }

void TCustomTabControl::SizeChanged() {
    LayoutBar();
    TWinControl::SizeChanged();
}

void TCustomTabControl::ApplyFont() {
    TWinControl::ApplyFont();
    LayoutBar();
}

void TCustomTabControl::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    // Captions reach the bar through ToDisplay, which depends on the code page, so every tab text
    // is rebuilt.
    RebuildBar();
}

// --- drawing and keys -----------------------------------------------------------------------

void TCustomTabControl::PaintTab(QPainter& painter, int tabIndex, bool active) {
    // Handlers draw in the control's coordinates.
    painter.translate(-bar_->pos());
    // The canvas borrows the bar's painter only for this call and is detached afterwards, so it
    // holds no painter outside painting.
    canvas_->SetPainter(&painter);
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->Brush()->SetColor(clBtnFace);
    // The rectangle passed to handlers comes from TabRect, in control coordinates, to match the
    // translated painter; the rectangle the bar supplied is ignored.
    detail::Guarded(this, [&] { DrawTab(tabIndex, TabRect(tabIndex), active); });
    canvas_->SetPainter(nullptr);
}

void TCustomTabControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    if (OnDrawTab) {
        OnDrawTab(this, tabIndex, rect, active);
        return;
    }
    // Without a handler: the face and the caption, centred.
    const AnsiString caption = TabCaption(tabIndex);
    canvas_->FillRect(rect);
    // Centres the caption in the rectangle: a rectangle 80 wide at Left 10 with text 40 wide gives
    // x = 10 + 20 = 30.
    const int x = rect.Left + (rect.Width() - canvas_->TextWidth(caption)) / 2;
    const int y = rect.Top + (rect.Height() - canvas_->TextHeight(caption)) / 2;
    canvas_->TextRect(rect, x, y, caption);
}

bool TCustomTabControl::WantsKey(Word key, TShiftState shift) const {
    (void)shift;
    // Reports the four arrow keys whatever the shift state.
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TCustomTabControl::KeyDown(Word& key, TShiftState shift) {
    // The base class runs first and may consume the key by setting it to 0.
    TWinControl::KeyDown(key, shift);
    if (key == 0 || shift.Contains(ssCtrl) || shift.Contains(ssAlt) || tabs_.empty()) return;
    // The arrows step to the neighbouring tab, without wrapping.
    int target = -1;
    // With no selection, either arrow picks tab 0. Stepping past either end gives a target out of
    // range, so nothing is selected, but the key is still consumed.
    if (key == VK_LEFT || key == VK_UP) target = tabIndex_ < 0 ? 0 : tabIndex_ - 1;
    else if (key == VK_RIGHT || key == VK_DOWN) target = tabIndex_ < 0 ? 0 : tabIndex_ + 1;
    else return;
    key = 0;
    if (target >= 0 && target < TabCount()) SelectTabByUser(target);
}

} // namespace qmx
