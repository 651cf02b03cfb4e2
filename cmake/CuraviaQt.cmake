# Helpers of the Qt half: QML modules, Qt Test and Qt Quick Test executables.

# Declares the room library `target` as the QML module URI: its C++ types marked QML_ELEMENT (and
# kin) and the QML files given, compiled ahead of time. Each file lands in the module's resource
# folder (qrc:/qt/qml/<URI as a path>/) under its own name, where the layout lookup finds a
# controller's or row's layout by class name; the module's qmldir and type description are written
# to <build>/qml/<URI as a path>/, the import path of qmllint. The library is static and has no
# plugin: a function of the room names qml_register_types_<URI> so the registration is linked.
#
# QML_FILES are the module's components (Curavia.Ui's generic views). LAYOUTS are layouts named
# after a C++ class of the module, loaded by their address: they are left out of the qmldir, so the
# module's type MyLoginViewController is the C++ class alone, which a layout names through a
# qualified import (import Curavia.Screens.Account as Room ... required property
# Room.MyLoginViewController controller; unqualified, the name would be the layout file itself).
function(curavia_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "QML_FILES;LAYOUTS;DEPENDENCIES" ${ARGN})
  foreach(file IN LISTS ARG_QML_FILES ARG_LAYOUTS)
    get_filename_component(name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()
  foreach(file IN LISTS ARG_LAYOUTS)
    set_source_files_properties("${file}" PROPERTIES QT_QML_SKIP_QMLDIR_ENTRY TRUE)
  endforeach()
  string(REPLACE "." "/" path "${ARG_URI}")
  get_target_property(type ${target} TYPE)
  set(no_plugin "")
  if(NOT type STREQUAL "EXECUTABLE")
    set(no_plugin NO_PLUGIN)
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    ${no_plugin}
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${path}
    QML_FILES ${ARG_QML_FILES} ${ARG_LAYOUTS}
    DEPENDENCIES QtQuick ${ARG_DEPENDENCIES})
endfunction()

# Adds QML layouts to the app's layout folder (qrc:/curavia/layouts/), each under its own file
# name, so the layout lookup finds a controller's or row's layout by class name. For the app's own
# launch screen; the screen rooms are QML modules (curavia_qml_module).
function(curavia_add_layouts target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()
  qt_add_resources(${target} "${target}_layouts" PREFIX "/curavia/layouts" FILES ${ARG_FILES})
endfunction()

# The environment of every Qt test: no display, the software scene graph, the reference zone
# and locale (Italian, or the locale given after the test's name, such as en_US).
function(curavia_qt_test_environment test)
  set(locale it_IT)
  if(ARGC GREATER 1)
    set(locale ${ARGV1})
  endif()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;TZ=Europe/Rome;LANG=${locale}.UTF-8;LC_ALL=${locale}.UTF-8")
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
# QML test file (label ui), run offscreen. FIXTURE names the runner's QML module (Curavia.Tests.Ui):
# its C++ types, among them the suite's singleton `Fixture`, which the tests import and lint against;
# DEPENDENCIES the modules whose types the fixture hands out (Curavia.Ui always).
function(curavia_quicktest target)
  cmake_parse_arguments(ARG "" "FIXTURE" "SOURCES;LIBS;QML_FILES;DEPENDENCIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} curavia_quick_test_main)
  curavia_qml_module(${target} URI ${ARG_FIXTURE} DEPENDENCIES Curavia.Ui ${ARG_DEPENDENCIES})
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
