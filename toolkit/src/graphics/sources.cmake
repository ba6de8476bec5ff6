# Pictures and drawing: brushes, pens, canvases, bitmaps, image lists and the registry of image
# resources compiled into libraries. Paths relative to toolkit/.
set(QMX_TOOLKIT_GRAPHICS_SOURCES
  src/graphics/Brush.cpp
  src/graphics/Pen.cpp
  src/graphics/Canvas.cpp
  src/graphics/Graphic.cpp
  src/graphics/BitmapCodec.cpp
  src/graphics/Bitmap.cpp
  src/graphics/DisabledImage.cpp
  src/graphics/ImageResources.cpp
  src/graphics/ImageList.cpp)
