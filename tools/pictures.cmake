# The start pictures of the splash window, drawn at build time into the program folder.
add_executable(travune_start_pictures ${CMAKE_CURRENT_LIST_DIR}/start_pictures.cpp)
target_link_libraries(travune_start_pictures PRIVATE Qt6::Gui)
set_target_properties(travune_start_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TRAVUNE_START_PICTURES ${TRAVUNE_BIN_DIR}/StartE.jpg ${TRAVUNE_BIN_DIR}/StartC.jpg)
add_custom_command(OUTPUT ${TRAVUNE_START_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:travune_start_pictures> ${TRAVUNE_BIN_DIR}
  DEPENDS travune_start_pictures
  COMMENT "Drawing the start pictures")
add_custom_target(travune_start_picture_files ALL DEPENDS ${TRAVUNE_START_PICTURES})
# Everything that needs the program folder (the program and the tests) gets the pictures too.
add_dependencies(travune_program_files travune_start_picture_files)
