# Fails when a parameterised test is named by its index, i.e. its
# INSTANTIATE_TEST_SUITE_P has no name generator: its ctest name would then say
# nothing about the case ("/3"), and without NO_PRETTY_VALUES it would carry the
# parameter's raw bytes, which change from build to build.
#
#   cmake -P ReadableTestNames.cmake -- TEST_EXECUTABLE...
set(TEST_EXECUTABLES)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND TEST_EXECUTABLES "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(NOT TEST_EXECUTABLES)
  message(FATAL_ERROR "no test executables given")
endif()

set(unnamed)
foreach(executable IN LISTS TEST_EXECUTABLES)
  execute_process(COMMAND ${executable} --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed (${result})")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^  ")
      string(REGEX REPLACE "[ #].*$" "" suite "${line}")
    elseif(line MATCHES "^  ([^ ]+/[0-9]+)  # GetParam\\(\\)")
      get_filename_component(name ${executable} NAME)
      list(APPEND unnamed "${name}: ${suite}${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

if(unnamed)
  list(JOIN unnamed "\n  " listed)
  message(FATAL_ERROR "Parameterised tests named by their index; give their "
    "INSTANTIATE_TEST_SUITE_P a name generator that names the case:\n  ${listed}")
endif()
list(LENGTH TEST_EXECUTABLES count)
message(STATUS "Every parameterised test in ${count} test executables is named from its case")
