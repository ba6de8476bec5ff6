#pragma once
// Errors of pictures and their resources, named as in the original toolkit.
#include "qmx/Exception.h"

namespace qmx {

// Bytes that are no image the toolkit can read ("Bitmap image is not valid").
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
// An operation a picture or canvas cannot do in its state (reading a canvas without pixels).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};
// A named resource that no library registered ("Resource BTN_OK not found").
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

} // namespace qmx
