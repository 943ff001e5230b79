# Helpers shared by every folder's CMakeLists.

# A static library from every source file in the listed folders (not recursive),
# so adding a class means adding its two files and nothing else.
function(qv_library name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c ${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${A_INCLUDES})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# One GoogleTest program run under Wine by CTest. Every .cpp in DIR is part of it.
# CRASHES: the program must die of an access violation (the crash guard's test).
function(qv_test name)
  cmake_parse_arguments(A "GUI;WILL_FAIL;CRASHES" "DIR" "SOURCES;LIBS;RESOURCES" ${ARGN})
  set(srcs ${A_SOURCES})
  if(A_DIR)
    file(GLOB s CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.rc)
    list(APPEND srcs ${s})
  endif()
  add_executable(${name} ${srcs} ${A_RESOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  if(A_CRASHES)
    add_test(NAME ${name} COMMAND bash ${QV_SCRIPTS}/expect-crash.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(A_WILL_FAIL)
    set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)
  endif()
  if(A_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  endif()
endfunction()

# A Windows GUI program with a wWinMain entry point. Its sections start on
# pages in the file as they do in memory: with the linker's default 512-byte
# layout Wine's CreateProcess took about 4.5 ms longer per MB of image on this
# machine (27 ms for Quorvin), before the program's first line. The file grows
# by under 4 KB a section.
function(qv_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} WIN32 ${A_SOURCES})
  target_link_options(${name} PRIVATE -municode -Wl,--file-alignment=4096)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# Every buildsystem target defined in DIR and the folders below it.
function(qv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qv_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Copies the files below DIR beside a program, keeping their folders: what
# the program reads from its own folder at run time (pictures, tool-box
# pages). The copy runs again whenever one of the files changes.
function(qv_ship_content target dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  set(sources)
  foreach(f ${files})
    list(APPEND sources ${dir}/${f})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_content.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir} $<TARGET_FILE_DIR:${target}>
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${sources}
                     COMMENT "Content beside ${target}")
  add_custom_target(${target}_content DEPENDS ${stamp})
  add_dependencies(${target} ${target}_content)
endfunction()
