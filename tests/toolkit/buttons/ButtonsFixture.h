#pragma once
// A shown form for the button tests, and helpers to build glyph strips and read what a widget
// shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>

#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

// Square images side by side, each `size` wide: a two-pixel olive border (the strip's
// transparent colour) around a square of its colour.
inline std::unique_ptr<TBitmap> Strip(std::initializer_list<TColor> colors, int size = 8) {
    auto strip = std::make_unique<TBitmap>(size * static_cast<int>(colors.size()), size);
    TCanvas* canvas = strip->Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect(Rect(0, 0, strip->Width(), size));
    int x = 0;
    for (TColor color : colors) {
        canvas->Brush()->SetColor(color);
        canvas->FillRect(Rect(x + 2, 2, x + size - 2, size - 2));
        x += size;
    }
    return strip;
}

// What the widget shows, as it stands in its window (parents show through where it paints
// nothing).
inline QImage Shown(QWidget* widget) {
    QWidget* window = widget->window();
    if (window == widget) return widget->grab().toImage();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// What the widget shows at (x, y), as a colour.
inline TColor ShownColor(QWidget* widget, int x, int y) {
    const QColor c = Shown(widget).pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

// The bounding box of the pixels the widget shows that pass `match`; empty when none.
template <class Match>
QRect ShownAreaWhere(QWidget* widget, Match match) {
    const QImage image = Shown(widget);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels of one colour.
inline QRect ShownArea(QWidget* widget, TColor color) {
    return ShownAreaWhere(widget, [color](const QColor& c) { return RGB(c.red(), c.green(), c.blue()) == color; });
}

inline void Click(QWidget* widget, QPoint at = QPoint(3, 3)) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

class ButtonsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application->ClearLastException();
        form = New<TForm>(nullptr);
        form->SetName("frmButtons");
        form->SetBounds(10, 10, 400, 300);
        form->Show();
    }
    void TearDown() override {
        Application->SetModalHandler(nullptr);
        delete form;
        Application->ProcessMessages();
    }

    template <class T>
    T* Make(const char* name, TWinControl* parent = nullptr) {
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(parent ? parent : form);
        return control;
    }

    TForm* form = nullptr;
};

} // namespace qmx::test
