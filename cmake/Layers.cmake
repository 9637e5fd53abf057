# Each layer of src/ is a library target. Its dependents reach only the
# headers it names public, as "<layer>/<header>" (so every include shows
# which way a dependency runs), through links made in the build tree; its
# other headers stay private to it. Including a private header, or a header
# of a layer the target does not link, is then a compile error.
function(gridcalc_layer target)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/public/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${layer})
  foreach(header ${ARGN})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${layer}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# A test of the window on the offscreen platform: one executable from
# <name>.cpp, linked to the given targets.
function(gridcalc_window_test name)
  add_executable(${name} ${name}.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
