# The check-box pictures of TBitCheckBox ("CHECKED", "UNCHECKED", "GRAYED": 19 x 14, 16 colours).
# The embedded pictures register themselves when the library is loaded and nothing refers to them
# by symbol, so an archive member holding them would be dropped by the linker; they are built as
# objects of their own and put on the link line of everything that links the controls.
include(${PROJECT_SOURCE_DIR}/cmake/QmxImageResources.cmake)
add_library(klnb07c_controls_images OBJECT)
set_target_properties(klnb07c_controls_images PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(klnb07c_controls_images PRIVATE qmxtoolkit)
qmx_embed_image_resources(klnb07c_controls_images
  CHECKED images/checked.bmp
  UNCHECKED images/unchecked.bmp
  GRAYED images/grayed.bmp)
target_link_libraries(klnb07c_controls INTERFACE $<TARGET_OBJECTS:klnb07c_controls_images>)
