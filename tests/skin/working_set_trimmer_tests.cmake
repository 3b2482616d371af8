# The stand-in helper the trimmer's tests run in place of the carried one.
add_executable(trim_recorder WIN32 ${CMAKE_CURRENT_LIST_DIR}/trim_recorder.cpp)
target_link_options(trim_recorder PRIVATE -s)
add_dependencies(skin_tests trim_recorder)
# Wine reaches the build tree through drive Z:.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/working_set_trimmer_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QM_TRIM_RECORDER_EXE="Z:$<TARGET_FILE:trim_recorder>")
