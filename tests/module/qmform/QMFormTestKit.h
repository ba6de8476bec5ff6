#pragma once
// Helpers of the root-form tests: an installation whose client configuration names the code
// pages, form classes that make a class chain, creation in two steps (components first, as a
// form resource would make them, then the creation rules), and a picture store whose every
// picture is one 16 x 16 image.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "TaskoraInstall.h"
#include "controls/GlyphStore.h"
#include "controls/QMForm.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Bitmap.h"

namespace qmx {

// Two levels below the framework's root form, for the class chain of the language files.
class TfrmQmBase : public TQMForm {
    QMX_CLASS(TfrmQmBase, TQMForm)

public:
    using TQMForm::TQMForm;
};

class TfrmQmChild : public TfrmQmBase {
    QMX_CLASS(TfrmQmChild, TfrmQmBase)

public:
    using TfrmQmBase::TfrmQmBase;
};

namespace test {

inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }
inline AnsiString Big5(const char* utf8) { return Utf8ToAnsi(utf8, CP_BIG5); }

// The client configuration of a dispatch-center installation on a GB2312 system.
class QmInstall {
public:
    explicit QmInstall(const std::string& uiCodePage) {
        install.SetSystemCodePage(936);
        install.UseFolder();
        install.WriteFile("TaskoraC.ini", "[Server Information]\r\nComputerName=127.0.0.1\r\n[CodePage]\r\nUICodePage=" +
                                              uiCodePage + "\r\nDBCodePage=936\r\n");
    }
    testing::TaskoraInstall install;
};

// The form made, then `design` adds its components, then the creation rules and OnCreate run.
template <class Form = TfrmQmChild>
std::unique_ptr<Form> CreateQmForm(const std::function<void(Form&)>& design = {}) {
    std::unique_ptr<Form> form(new Form(nullptr));
    form->SetName("frmQm");
    if (design) design(*form);
    form->AfterConstruction();
    return form;
}

// A picture: olive background (its bottom-left pixel, so the transparent colour) with a black
// 2 x 2 square at (4, 4).
inline QImage OneImage(int width = 16, int height = 16) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 0));
    for (int y = 4; y < 6; ++y)
        for (int x = 4; x < 6; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// Every number up to 100 gives one 16 x 16 image; the library's store comes back afterwards.
class OneImageStore {
public:
    OneImageStore()
        : previous_(SetGlyphStore(TGlyphStore{[] { return 100; },
                                              [](TBitmap* bitmap, int) {
                                                  bitmap->SetImage(OneImage());
                                                  return true;
                                              }})) {}
    ~OneImageStore() { SetGlyphStore(previous_); }
    OneImageStore(const OneImageStore&) = delete;
    OneImageStore& operator=(const OneImageStore&) = delete;

private:
    TGlyphStore previous_;
};

} // namespace test
} // namespace qmx
