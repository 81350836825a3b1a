# Source discovery: every module folder compiles into its layer's static library,
# every test folder into one test program, every benchmark file into one program.
# New files are picked up without editing this file.

set(TORVASK_WARNINGS -Wall -Wextra -Wpedantic)
if(TORVASK_WERROR)
  list(APPEND TORVASK_WARNINGS -Werror)
endif()

if(TORVASK_SANITIZE)
  string(REPLACE ";" "," _sanitizers "${TORVASK_SANITIZE}")
  # Line tables only (-g1, after the build type's -g): reports keep their file:line frames, while the trees stay a
  # fraction of the size of full debug info, which every test program would otherwise carry for every library.
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${_sanitizers})
endif()

# Every test program links the whole game, so debug info makes up most of a build tree; compressed at link time,
# each program takes half the disk.
add_link_options(LINKER:--compress-debug-sections=zlib)

# A sanitizer link of one test program takes up to 2 GB of memory: allow one link at a time per 3 GB, whatever -j says.
cmake_host_system_information(RESULT _memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _link_jobs "${_memory_mib} / 3072")
if(_link_jobs LESS 1)
  set(_link_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS link_jobs=${_link_jobs})
set(CMAKE_JOB_POOL_LINK link_jobs)

set(TORVASK_ALL_LIBRARIES "")

function(torvask_apply_warnings target)
  target_compile_options(${target} PRIVATE ${TORVASK_WARNINGS})
endfunction()

# Sources under a developer/ folder are the developer tools: only development builds compile them.
function(torvask_drop_developer_sources list)
  if(NOT TORVASK_DEVELOPER_TOOLS)
    list(FILTER ${list} EXCLUDE REGEX "/developer/")
    set(${list} ${${list}} PARENT_SCOPE)
  endif()
endfunction()

# torvask_library(<name> <folder> [dependencies...])
function(torvask_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  torvask_drop_developer_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    torvask_apply_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  if(name STREQUAL "engine")
    torvask_link_engine_dependencies(${name})
  endif()
  set(TORVASK_ALL_LIBRARIES ${TORVASK_ALL_LIBRARIES} ${name} PARENT_SCOPE)
endfunction()

# One test program per folder under tests/ that holds .cpp files directly,
# e.g. tests/engine/core -> test_engine_core. Shared test helpers live in
# tests/support and are linked into every test program.
function(torvask_tests)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  torvask_drop_developer_sources(all_tests)
  set(dirs "")
  foreach(file ${all_tests})
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT dir MATCHES "/tests/support" AND NOT dir MATCHES "/tests/fuzz")
      list(APPEND dirs ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(dir ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" target_name "test_${rel}")
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${target_name} ${sources} ${support})
    target_link_libraries(${target_name} PRIVATE ${TORVASK_ALL_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target_name} PRIVATE
      TORVASK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TORVASK_BINARY_DIR="${CMAKE_BINARY_DIR}")
    torvask_apply_warnings(${target_name})
    set_target_properties(${target_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target_name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# One benchmark program per bench/<name>.cpp or bench/<name>/ folder.
function(torvask_benchmarks)
  file(GLOB entries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME_WE)
    if(IS_DIRECTORY ${entry})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${entry}/*.cpp)
    elseif(entry MATCHES "\\.cpp$")
      set(sources ${entry})
    else()
      continue()
    endif()
    if(NOT sources)
      continue()
    endif()
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE ${TORVASK_ALL_LIBRARIES} benchmark::benchmark)
    target_compile_definitions(bench_${name} PRIVATE TORVASK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    torvask_apply_warnings(bench_${name})
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

# One program per tools/<name>/ folder, named after the folder.
function(torvask_tools)
  file(GLOB entries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
  foreach(entry ${entries})
    if(NOT IS_DIRECTORY ${entry})
      continue()
    endif()
    get_filename_component(name ${entry} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${entry}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${TORVASK_ALL_LIBRARIES})
    torvask_apply_warnings(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  endforeach()
endfunction()
