#pragma once
// TGraphic: the abstract picture of the original toolkit: a size, transparency, loading from and
// saving to files and streams, drawing on a canvas. A change fires OnChange, which tells whoever
// shows the picture (a button's glyph, an image list).
#include <istream>
#include <ostream>
#include <string>

#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/Persistent.h"
#include "qmx/toolkit/Types.h"

namespace qmx {

class TCanvas;

class TGraphic : public TPersistent {
    QMX_CLASS(TGraphic, TPersistent)

public:
    TGraphic() = default;

    // No pixels: width or height 0.
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int height) = 0;

    // Drawn without the picture's transparent parts.
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent);
    // Set by every change; the owner may clear it.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Missing or unreadable files raise EFOpenError; bytes that are no picture EInvalidGraphic.
    virtual void LoadFromFile(const std::string& fileName);
    // EFCreateError when the file cannot be written.
    virtual void SaveToFile(const std::string& fileName) const;
    virtual void LoadFromStream(std::istream& stream) = 0;
    virtual void SaveToStream(std::ostream& stream) const = 0;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    // Draws the picture into rect of the canvas (scaled to it).
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
    // Marks the picture modified and fires OnChange.
    virtual void Changed();
    // Sets Transparent without a change notification (for a copy that notifies once).
    void SetTransparentValue(bool transparent) { transparent_ = transparent; }

private:
    bool transparent_ = false;
    bool modified_ = false;
};

} // namespace qmx
