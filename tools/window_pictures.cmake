# travune_pictures: pictures of every window in English and Chinese (scripts/window-pictures).
# Each folder of windows registers its windows in a file of its own in tools/pictures/.
file(GLOB TRAVUNE_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/pictures/*.h)
add_executable(travune_pictures ${TRAVUNE_PICTURE_SOURCES})
target_include_directories(travune_pictures PRIVATE ${CMAKE_SOURCE_DIR}/src)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(travune_pictures PRIVATE travune_shell Qt6::Test)
add_dependencies(travune_pictures travune_program_files)
