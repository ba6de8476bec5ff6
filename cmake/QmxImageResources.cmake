# Named images (BMP or PNG files) compiled into the library that uses them, found at run time by
# name: TBitmap::LoadFromResourceName("NAME") and `Glyph.Data = {'NAME'}` in form resources.
#
#   qmx_embed_image_resources(<target> <NAME> <file> [<NAME> <file>]...)
#
# For each pair a generated source holds the file's bytes and registers them under NAME when the
# library is loaded (RegisterImageResource, qmx/toolkit/ImageResources.h), and removes the
# registration when it is unloaded. The file is embedded again whenever it changes. The target
# must see the toolkit's headers (link qmxtoolkit).
#
# This file is also the generator: the build runs it in script mode with QMX_IMAGE_INPUT,
# QMX_IMAGE_NAME and QMX_IMAGE_OUTPUT set.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED QMX_IMAGE_INPUT)
  file(READ "${QMX_IMAGE_INPUT}" hex HEX)
  string(REGEX REPLACE "(................................)" "\\1\n" bytes "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  set(source "// Generated from ${QMX_IMAGE_INPUT} by qmx_embed_image_resources; do not edit.
#include <string_view>

#include \"qmx/toolkit/ImageResources.h\"

namespace {

const unsigned char kBytes[] = {
${bytes}};

struct Registrar {
    Registrar() {
        qmx::RegisterImageResource(\"${QMX_IMAGE_NAME}\",
            std::string_view(reinterpret_cast<const char*>(kBytes), sizeof kBytes), kBytes);
    }
    ~Registrar() { qmx::UnregisterImageResource(\"${QMX_IMAGE_NAME}\", kBytes); }
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;
};

const Registrar registrar;

} // namespace
")
  set(old "")
  if(EXISTS "${QMX_IMAGE_OUTPUT}")
    file(READ "${QMX_IMAGE_OUTPUT}" old)
  endif()
  if(NOT old STREQUAL source)
    file(WRITE "${QMX_IMAGE_OUTPUT}" "${source}")
  endif()
  return()
endif()

include_guard(GLOBAL)

function(qmx_embed_image_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd EQUAL 1)
    message(FATAL_ERROR "qmx_embed_image_resources(${target} ...): expected pairs of NAME and file")
  endif()
  set(index 0)
  while(args)
    list(POP_FRONT args name file)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "qmx_embed_image_resources(${target} ...): '${name}' is no resource name")
    endif()
    get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/qmx_image_resources/${target}/${index}_${name}.cpp")
    add_custom_command(OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" "-DQMX_IMAGE_INPUT=${input}" "-DQMX_IMAGE_NAME=${name}"
              "-DQMX_IMAGE_OUTPUT=${output}" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
      DEPENDS "${input}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
      COMMENT "Embedding image resource ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE "${output}")
    math(EXPR index "${index} + 1")
  endwhile()
endfunction()
