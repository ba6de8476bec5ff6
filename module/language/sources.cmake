# Reading language files and applying them to components, without the configuration readers:
# the fuzz build compiles these over the toolkit.
set(QMX_LANGFILE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LangXml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangPropPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomComboBoxRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WwDBCustomComboBoxRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageController.cpp)
