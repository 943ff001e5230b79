# Delay-loaded system DLLs. Under Wine every DLL a program imports is loaded
# and set up before the program's first line runs (a heavy one such as
# comdlg32 or winspool costs tens of milliseconds); a DLL bound on its first
# call costs the start nothing when the start does not call it.
#
# qv_delay_load(<program> <lib>=<DLL> ...) links the program's calls into
# <lib> (-l<lib>, from any library it links) through a delay-load import
# library of the same name, made from the toolchain's import library: the
# linker finds it first in the program's own library folder. The DLLs' names
# are kept in the program's QV_DELAY_LOADED property for its checks.
function(qv_delay_load target)
  set(dir ${CMAKE_BINARY_DIR}/delayload/${target})
  set(outputs)
  set(dlls)
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 lib)
    list(GET parts 1 dll)
    list(APPEND dlls ${dll})
    find_library(QV_IMPORT_LIB_${lib} NAMES lib${lib}.a NO_CMAKE_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH)
    if(NOT QV_IMPORT_LIB_${lib})
      message(FATAL_ERROR "no import library for ${lib}")
    endif()
    set(out ${dir}/lib${lib}.a)
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-delay-lib.sh ${QV_IMPORT_LIB_${lib}} ${dll} ${out}
                       DEPENDS ${QV_IMPORT_LIB_${lib}} ${CMAKE_SOURCE_DIR}/scripts/make-delay-lib.sh
                       COMMENT "delay-load library for ${dll}" VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target}_delayload DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delayload)
  # -L folders are searched before the toolchain's own for every -l.
  target_link_directories(${target} BEFORE PRIVATE ${dir})
  target_link_libraries(${target} PRIVATE delayimp)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
  set_property(TARGET ${target} PROPERTY QV_DELAY_LOADED ${dlls})
endfunction()
