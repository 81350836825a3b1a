# Every outside library comes from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(TBB REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(assimp REQUIRED)
# The test models of assimp-testmodels: the vertex-animation baker's input.
find_path(TORVASK_TEST_MODELS_DIR glTF2/simple_skin/simple_skin.gltf PATHS /usr/share/assimp/models REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

set(TORVASK_FONT_DIR /usr/share/fonts/truetype/dejavu)

function(torvask_link_engine_dependencies target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_link_libraries(${target} ${scope}
    nlohmann_json::nlohmann_json glm::glm SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY
    Freetype::Freetype PkgConfig::STB PkgConfig::BULLET PkgConfig::VORBISFILE
    Recast::Recast Recast::Detour Recast::DetourCrowd Recast::DetourTileCache
    TBB::tbb CURL::libcurl Threads::Threads)
  target_compile_definitions(${target} ${scope}
    TORVASK_FONT_DIR="${TORVASK_FONT_DIR}")
endfunction()
