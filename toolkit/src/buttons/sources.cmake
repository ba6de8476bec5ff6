# Buttons with glyphs, toolbars, menus and the data navigator. Paths relative to toolkit/.
set(QMX_TOOLKIT_BUTTONS_SOURCES
  src/buttons/PaintWidget.cpp
  src/buttons/ButtonFace.cpp
  src/buttons/ButtonGlyph.cpp
  src/buttons/StockGlyphs.cpp
  src/buttons/SpeedButton.cpp
  src/buttons/BitBtn.cpp
  src/buttons/ToolButton.cpp
  src/buttons/ToolBar.cpp
  src/buttons/DBNavigator.cpp
  src/buttons/ShortCut.cpp
  src/buttons/MenuItem.cpp
  src/buttons/Menu.cpp
  src/buttons/MenuBuilder.cpp
  src/buttons/MainMenu.cpp
  src/buttons/PopupMenu.cpp)
