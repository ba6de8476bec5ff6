// The arithmetic that places the parts of a selection panel for its style.
#include <QFontMetrics>

#include <algorithm>

#include "controls/SelectPanel.h"

namespace qmx {

namespace {

// Measured in the control's own font rather than the panel's.
QFontMetrics MetricsOf(const TControl* control) { return QFontMetrics(control->Font()->ToQFont()); }

// Widths never go below zero on a panel made too small for its parts.
void Place(TControl* control, int left, int top, int width, int height) {
    control->SetBounds(left, top, std::max(0, width), std::max(0, height));
}

int Right(const TControl* control) { return control->Left() + control->Width(); }

} // namespace

// Entry 0 serves the side-by-side layout and entry 1 the vertical one. An empty list gives an
// empty caption.
AnsiString TSelectPanel::WordFor(const TStrings* words, bool secondEntry) const {
    if (words->Count() == 0) return AnsiString();
    // A single entry stands for both layouts.
    if (secondEntry && words->Count() >= 2) return words->Strings(1);
    return words->Strings(0);
}

// Keeps the box's position. A displayed caption 60 pixels wide gives a width of 84, and the height
// is the font's line height plus 2.
void TSelectPanel::SizeChoiceBox() {
    const QFontMetrics metrics = MetricsOf(choiceBox_);
    const int textWidth = metrics.horizontalAdvance(choiceBox_->ToDisplay(choiceBox_->Caption()));
    choiceBox_->SetBounds(choiceBox_->Left(), choiceBox_->Top(), textWidth + 24, metrics.height() + 2);
}

// Only the page in force takes the given bounds, clamped by Place. The other page copies its
// rectangle, so both pages lie in one place.
void TSelectPanel::PlacePages(TPanel* inForce, int left, int top, int width, int height) {
    Place(inForce, left, top, width, height);
    TPanel* other = inForce == rangePage_ ? listPage_ : rangePage_;
    other->SetBoundsRect(inForce->BoundsRect());
}

// Nothing is placed while the panel is being built. The choice box is sized first because the
// user-choice layout stacks the pages below it.
void TSelectPanel::LayoutFor(TSelectStyle style) {
    if (building_) return;
    SizeChoiceBox();
    const int captionHeight = CaptionHeight();
    if (style == sp_UserChoice) {
        // With a caption 20 high and text 16 high, the box's top is 21 and the pages start at 39,
        // leaving Height() - 41 for them.
        choiceBox_->SetBounds(ChoiceBoxLeft, captionHeight + 1, choiceBox_->Width(), choiceBox_->Height());
        const int textHeight = MetricsOf(choiceBox_).height();
        const int top = textHeight + choiceBox_->Top() + 2;
        // The check picks the page in force, and here the range page is laid out vertically
        // whatever useVertical_ says.
        PlacePages(choiceBox_->Checked() ? rangePage_ : listPage_, 2, top, Width() - 2 - 2, Height() - top - 2);
        LayoutVertical();
        LayoutList();
        return;
    }
    // The pages start 3 below the caption and give up the bevel plus 2 pixels per side: a panel
    // 300 wide with a bevel of 1 gives 295.
    TPanel* inForce = style == sp_Range ? rangePage_ : listPage_;
    const int top = captionHeight + 3;
    const int bevel = inForce->BevelWidth();
    PlacePages(inForce, 2, top, Width() - 2 - bevel - 2, Height() - top - bevel - 2);
    if (useVertical_) LayoutVertical();
    else LayoutSideBySide();
    LayoutList();
}

void TSelectPanel::LayoutSideBySide() {
    beginLabel_->SetCaption(WordFor(beginWords_, false));
    endLabel_->SetCaption(WordFor(finalWords_, false));
    const int pageWidth = rangePage_->Width();
    const int editHeight = beginEdit_->Height();
    // One centred row: the top splits the range page's spare height evenly.
    const int top = (rangePage_->Height() - editHeight) / 2;
    beginLabel_->SetBounds(2, top, beginLabel_->Width(), beginLabel_->Height());
    const int editLeft = Right(beginLabel_) + 1;
    int editWidth = 0;
    if (canOpenWin_) {
        // The edits split what the labels, both buttons and 8 pixels leave: a page of 400, a begin
        // label at 2 and 30 wide, buttons of 20 and an end label of 30 give 290, so each edit is
        // 144 wide.
        const int free = pageWidth - beginLabel_->Left() - beginLabel_->Width() - beginButton_->Width() -
                         endButton_->Width() - endLabel_->Width() - 8;
        editWidth = free / 2 - 1;
        Place(beginEdit_, editLeft, top, editWidth, editHeight);
        beginButton_->SetBounds(Right(beginEdit_) + 2, top, beginButton_->Width(), beginButton_->Height());
        endLabel_->SetBounds(Right(beginButton_) + 2, top, endLabel_->Width(), endLabel_->Height());
    } else {
        const int free = pageWidth - beginLabel_->Left() - beginLabel_->Width() - endLabel_->Width() - 4;
        editWidth = free / 2 - 1;
        Place(beginEdit_, editLeft, top, editWidth, editHeight);
        endLabel_->SetBounds(Right(beginEdit_) + 4, top, endLabel_->Width(), endLabel_->Height());
    }
    Place(endEdit_, Right(endLabel_) + 2, top, editWidth, editHeight);
    endButton_->SetBounds(Right(endEdit_) + 2, top, endButton_->Width(), endButton_->Height());
}

void TSelectPanel::LayoutVertical() {
    beginLabel_->SetCaption(WordFor(beginWords_, true));
    endLabel_->SetCaption(WordFor(finalWords_, true));
    const int pageWidth = rangePage_->Width();
    const int editHeight = beginEdit_->Height();
    // Equal spaces above, between and below two rows: a page 70 high with edits 21 high gives a
    // gap of 9.
    const int gap = (rangePage_->Height() - editHeight - endEdit_->Height()) / 3;
    beginLabel_->SetBounds(2, gap, beginLabel_->Width(), beginLabel_->Height());
    const int editLeft = Right(beginLabel_) + 2;
    const int editWidth = canOpenWin_
                              ? pageWidth - beginLabel_->Left() - beginLabel_->Width() - beginButton_->Width() - 4
                              : pageWidth - beginLabel_->Left() - beginLabel_->Width() - 2;
    Place(beginEdit_, editLeft, gap, editWidth, editHeight);
    beginButton_->SetBounds(Right(beginEdit_) + 1, gap, beginButton_->Width(), beginButton_->Height());
    // The begin label's top is the gap, so this is twice the gap plus one edit height, 39 in that
    // example.
    const int endTop = gap + beginLabel_->Top() + editHeight;
    endLabel_->SetBounds(beginLabel_->Left(), endTop, endLabel_->Width(), endLabel_->Height());
    Place(endEdit_, beginEdit_->Left(), endTop, editWidth, endEdit_->Height());
    endButton_->SetBounds(beginButton_->Left(), endTop, endButton_->Width(), endButton_->Height());
}

void TSelectPanel::LayoutList() {
    const int listLeft = valueList_->Left();
    // The list keeps its left edge and the page's height, leaving the button column plus 3 pixels.
    // The three buttons stack from the list's top, 2 pixels right of it.
    Place(valueList_, listLeft, 0, listPage_->Width() - listLeft - listButton_->Width() - 3, listPage_->Height());
    listButton_->SetBounds(Right(valueList_) + 2, valueList_->Top(), listButton_->Width(), listButton_->Height());
    deleteButton_->SetBounds(listButton_->Left(), listButton_->Top() + listButton_->Height(), deleteButton_->Width(),
                             deleteButton_->Height());
    clearButton_->SetBounds(listButton_->Left(), deleteButton_->Top() + deleteButton_->Height(), clearButton_->Width(),
                            clearButton_->Height());
}

} // namespace qmx
