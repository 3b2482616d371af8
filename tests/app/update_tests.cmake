# The update check's tests in the app suite. The hand-off tests run a copy of the real
# Quillmar.exe, with the stand-in program of tests/tools as its updater.
if(NOT TARGET app_tests)
  qm_test_suite(app_tests)
  target_link_libraries(app_tests PRIVATE qm_app)
endif()
target_sources(app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/update_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_handoff_test.cpp ${PROJECT_SOURCE_DIR}/tests/tools/program_run.cpp ${PROJECT_SOURCE_DIR}/tests/tools/local_http_server.cpp)
target_link_libraries(app_tests PRIVATE ws2_32)
add_dependencies(app_tests Quillmar ran_marker)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/update_handoff_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QM_QUILLMAR_EXE="Z:$<TARGET_FILE:Quillmar>"
  QM_CARRIED_UPDATER_EXE="Z:$<TARGET_FILE:quillmar_updater>"
  QM_RAN_MARKER_EXE="Z:$<TARGET_FILE:ran_marker>")
