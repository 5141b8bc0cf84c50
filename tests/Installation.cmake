# cmake --install puts the program, its helpers, the desktop entry and the icon in their places
# under the prefix, and the installed desktop entry passes desktop-file-validate.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/moravelle libexec/moravelle/moravelle-filetypes libexec/moravelle/moravelle-fetch libexec/moravelle/sub_correction
             share/applications/moravelle.desktop
             share/icons/hicolor/scalable/apps/moravelle.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/moravelle.desktop"
                RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${valid} ${said}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
