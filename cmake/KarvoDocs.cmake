# The API reference: target `docs` runs Doxygen over the public headers and
# docs/mainpage.md into <build>/docs/html. A malformed documentation comment
# fails the target (the warnings are in <build>/docs/warnings.txt).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  return()
endif()
set(KARVO_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
if(DOXYGEN_DOT_FOUND)
  set(KARVO_DOCS_HAVE_DOT YES)
else()
  set(KARVO_DOCS_HAVE_DOT NO)
endif()
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${KARVO_DOCS_OUTPUT}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KARVO_DOCS_OUTPUT}/warnings.txt
  COMMAND Doxygen::doxygen ${KARVO_DOCS_OUTPUT}/Doxyfile
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "API reference in ${KARVO_DOCS_OUTPUT}/html"
  VERBATIM)
