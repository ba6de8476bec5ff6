# The grids: the cell grid itself, the draw and string grids, and the string grid with per-cell
# alignment, fonts, hints, edit buttons, pick lists and tick boxes.
set(QMX_TOOLKIT_GRIDS_SOURCES
  src/grids/GridWidget.cpp
  src/grids/InplaceEditor.cpp
  src/grids/CustomGrid.cpp
  src/grids/DrawGrid.cpp
  src/grids/StringGridStrings.cpp
  src/grids/StringGrid.cpp
  src/grids/StringAlignGrid.cpp
)
