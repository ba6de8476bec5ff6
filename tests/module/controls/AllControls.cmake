# A form of every framework control read from its resource on the framework's root form, and
# rendered to all-controls.png next to the test.
if(TARGET klnb07c_controls)
  include(${PROJECT_SOURCE_DIR}/cmake/QmxFormResources.cmake)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  qmx_test(module_allcontrols_test QT
    SOURCES AllControlsFormTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/../config/TaskoraInstall.cpp
    LIBS klnb07c_controls Qt6::Test)
  # The root form reads the client configuration of an installation made for the test.
  target_include_directories(module_allcontrols_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../config)
  target_compile_definitions(module_allcontrols_test PRIVATE
    QMX_ALLCONTROLS_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}"
    QMX_CONFIG_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/../config/fixtures")
  qmx_embed_form_resources(module_allcontrols_test forms/frmAllControls.qfm)
endif()
