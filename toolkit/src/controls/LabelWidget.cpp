#include "LabelWidget.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace qmx::detail {

namespace {

// Rows of ink above the baseline and from the baseline down (the row just below it first).
struct InkBand {
    int Above = 0;
    int Below = 0;
    int Height() const { return Above + Below; }
};

// The ink band of a text as this font draws it. Measured by drawing: the metrics' bounding
// boxes are rounded outwards and say nothing of where the glyphs of a fallback font end. Kept
// per font and text.
InkBand MeasureInk(const QFont& font, const QString& text) {
    static QHash<QString, InkBand> known;
    const QString key = font.key() + u'\n' + text;
    if (const auto found = known.constFind(key); found != known.constEnd()) return *found;

    const QFontMetrics metrics(font);
    const int pixels = std::max(1, metrics.height());
    QImage image(metrics.horizontalAdvance(text) + 2 * pixels, 4 * pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const int baseline = 2 * pixels;
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(pixels, baseline), text);
    }
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 224) { // about an eighth inked: visible
                if (first < 0) first = y;
                last = y;
                break;
            }
    }
    const InkBand band = first >= 0 ? InkBand{baseline - first, last - baseline + 1} : InkBand{};
    if (known.size() > 1000) known.clear(); // labels are few; a bound all the same
    known.insert(key, band);
    return band;
}

} // namespace

void LabelWidget::SetCellHeight(int height) {
    if (height == cellHeight_) return;
    cellHeight_ = height;
    update();
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (cellHeight_ <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();

    // With a buddy the text keeps its accelerator marks: "&&" is an ampersand, "&x" underlines x.
    QString text = this->text();
    int accel = -1;
    if (buddy()) {
        QString plain;
        plain.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) {
                ++i;
                if (text[i] != u'&' && accel < 0) accel = static_cast<int>(plain.size());
            } else if (text[i] == u'&') {
                continue;
            }
            plain += text[i];
        }
        text = plain;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) accel = -1;
    }

    // The ideographs fill about the em box, which is what the cell was measured for; the font's
    // line (ascent + descent) is taller. The ink band of ideographs that reach the top and the
    // bottom of the em box, centred in the cell, gives the baseline of every line; a line whose
    // own ink would still cross the cell's edge, and fits, is moved inside.
    const InkBand ideographs = MeasureInk(font(), QStringLiteral(u"\u56FD\u6B62\u8D2D\u4E01")); // 国止购丁
    const int baseline = (cellHeight_ - ideographs.Height()) / 2 + ideographs.Above;

    // The lines: the paragraphs, broken at the label's width when it wraps. Each keeps where it
    // starts in the text, for the accelerator.
    struct Line {
        QString Text;
        int Start = 0;
    };
    std::vector<Line> lines;
    int start = 0;
    for (const QString& paragraph : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (!wordWrap() || paragraph.isEmpty()) {
            lines.push_back({paragraph, start});
        } else {
            QTextLayout layout(paragraph, font(), this);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(area.width());
                lines.push_back({paragraph.mid(line.textStart(), line.textLength()), start + line.textStart()});
            }
            layout.endLayout();
        }
        start += static_cast<int>(paragraph.size()) + 1;
    }

    const QFontMetrics metrics(font());
    const Qt::Alignment align = alignment();
    const int block = static_cast<int>(lines.size()) * cellHeight_;
    int top = area.top();
    if (align & Qt::AlignBottom) top = area.bottom() + 1 - block;
    else if (align & Qt::AlignVCenter) top = area.top() + (area.height() - block) / 2;
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int width = metrics.horizontalAdvance(line.Text);
        int left = area.left();
        if (align & Qt::AlignRight) left = area.right() + 1 - width;
        else if (align & Qt::AlignHCenter) left = area.left() + (area.width() - width) / 2;
        // A whole-pixel baseline: the glyphs are drawn exactly as measured.
        const int cellTop = top + static_cast<int>(i) * cellHeight_;
        int lineBaseline = cellTop + baseline;
        const InkBand ink = MeasureInk(font(), line.Text);
        if (ink.Height() > 0 && ink.Height() <= cellHeight_) {
            if (lineBaseline - ink.Above < cellTop) lineBaseline = cellTop + ink.Above;
            else if (lineBaseline + ink.Below > cellTop + cellHeight_) lineBaseline = cellTop + cellHeight_ - ink.Below;
        }
        painter.drawText(QPoint(left, lineBaseline), line.Text);
        const int offset = accel - line.Start;
        if (offset >= 0 && offset < line.Text.size()) {
            const int x = left + metrics.horizontalAdvance(line.Text.left(offset));
            const int y = std::min(lineBaseline + metrics.underlinePos(), cellTop + cellHeight_ - 1);
            painter.drawLine(x, y, x + metrics.horizontalAdvance(line.Text.at(offset)) - 1, y);
        }
    }
}

} // namespace qmx::detail
