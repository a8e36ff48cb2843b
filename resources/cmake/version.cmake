# "Configs/Version": the build number, taken from the history when the build is configured.
execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE TP_BUILD_NUMBER OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE tp_git_rc ERROR_QUIET)
if(NOT tp_git_rc EQUAL 0 OR TP_BUILD_NUMBER STREQUAL "")
  set(TP_BUILD_NUMBER 0)
endif()
file(WRITE ${TP_RESOURCES_DIR}/Configs/Version "${TP_BUILD_NUMBER}")
