# Strict warnings on our own code only; third-party headers come in as SYSTEM includes.
function(curavia_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One library per room of the house. Sources are listed by the room; headers live beside them and
# are reached as "room/Header.h" from the src folder.
function(curavia_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  curavia_warnings(${target})
endfunction()

# A GoogleTest executable whose tests are registered one by one with CTest under a label.
function(curavia_gtest target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE curavia_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
  curavia_warnings(${target})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  gtest_discover_tests(${target} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
