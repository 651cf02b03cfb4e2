# Helpers of the Qt half: QML layouts as resources, Qt Test and Qt Quick Test executables.

# Adds QML layouts to the app's layout folder (qrc:/curavia/layouts/), each under its own file
# name, so the layout lookup finds a controller's or row's layout by class name wherever the room
# keeps it.
function(curavia_add_layouts target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()
  qt_add_resources(${target} "${target}_layouts" PREFIX "/curavia/layouts" FILES ${ARG_FILES})
endfunction()

# The environment of every Qt test: no display, the software scene graph, the reference zone
# and locale.
function(curavia_qt_test_environment test)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;TZ=Europe/Rome;LANG=it_IT.UTF-8;LC_ALL=it_IT.UTF-8")
endfunction()

# A Qt Test executable (QTEST_MAIN in its source), one CTest entry, label unit unless given.
function(curavia_qttest target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test)
  curavia_warnings(${target})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 120)
  curavia_qt_test_environment(${target})
endfunction()

# A Qt Quick Test runner (its main calls runQuickTests of tests/support) and one CTest entry per
# QML test file (label ui), run offscreen.
function(curavia_quicktest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;QML_FILES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} curavia_quick_test_main)
  curavia_warnings(${target})
  foreach(file IN LISTS ARG_QML_FILES)
    get_filename_component(name "${file}" NAME_WE)
    add_test(NAME ${target}.${name}
      COMMAND ${target} -input "${CMAKE_CURRENT_SOURCE_DIR}/${file}"
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${target}.${name} PROPERTIES LABELS ui TIMEOUT 120)
    curavia_qt_test_environment(${target}.${name})
  endforeach()
endfunction()
