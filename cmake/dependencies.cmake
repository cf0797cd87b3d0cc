# Finds the libraries the engine layer is built on (Debian 12 packages, see scripts/setup.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(CLI11 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_get_variable(IMGUI_INCDIR imgui includedir)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
set(RECAST_INCLUDE_DIR /usr/include/recastnavigation)

function(fw_link_dependencies target)
  # Library headers are system headers: their warnings are not ours.
  target_include_directories(${target} SYSTEM PUBLIC
    ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR} ${IMGUI_INCLUDE_DIRS} ${IMGUI_INCDIR}/backends)
  target_link_libraries(${target} PUBLIC
    nlohmann_json::nlohmann_json PkgConfig::BULLET
    ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB}
    PkgConfig::IMGUI SDL2::SDL2 OpenGL::OpenGL OpenGL::EGL PkgConfig::STB
    Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

function(fw_link_app_dependencies target)
  target_link_libraries(${target} PRIVATE CLI11::CLI11)
endfunction()
