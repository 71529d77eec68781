# The fallback template Init/OrviUSA_0.dat with its channel file, written at build time from the
# program's defaults by the program's own data-file writer.
add_executable(travune_make_templates ${CMAKE_CURRENT_LIST_DIR}/make_templates.cpp)
target_link_libraries(travune_make_templates PRIVATE travune_datamodel)
set_target_properties(travune_make_templates PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TRAVUNE_TEMPLATES ${TRAVUNE_BIN_DIR}/Init/OrviUSA_0.dat ${TRAVUNE_BIN_DIR}/Init/OrviUSA_0.fre)
add_custom_command(OUTPUT ${TRAVUNE_TEMPLATES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRAVUNE_BIN_DIR}/Init
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:travune_make_templates> ${TRAVUNE_BIN_DIR}/Init/OrviUSA_0.dat
  DEPENDS travune_make_templates
  COMMENT "Writing the template data files")
add_custom_target(travune_template_files ALL DEPENDS ${TRAVUNE_TEMPLATES})
add_dependencies(travune travune_template_files)
# The tests copy Init/ of the program folder: everything that needs the program folder gets it.
add_dependencies(travune_program_files travune_template_files)
