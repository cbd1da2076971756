# Checks that every #include "..." of engine/, game/, driver/, renderer/ and app/ follows the layers:
#   engine/core <- other engine modules <- game/ <- app/
# The renderer (renderer/) sits above the whole engine and below the front ends; it knows nothing of
# the game.
# The mixer (audio/) stands beside the renderer: above the whole engine, below the front ends.
# The player driver (driver/) stands beside the game on the engine alone: it plays through input and
# reads the screen, never the game's own code.
# Run as: cmake -DPACTUM_ROOT=<repo> -P tools/CheckLayers.cmake
# Each module lists the modules it may include (itself always allowed). Tests, benchmarks and
# tools may include anything.

set(allowed_engine_core "")
set(allowed_engine_cli "")
set(allowed_engine_routines "engine/core")
set(allowed_engine_input "engine/core")
set(allowed_engine_services "engine/core;engine/render")
set(allowed_engine_data "engine/core;engine/routines")
set(allowed_engine_scenes "engine/core;engine/routines;engine/data")
set(allowed_engine_animation "engine/core;engine/routines;engine/data")
set(allowed_engine_physics "engine/core;engine/data")
set(allowed_engine_render "engine/core;engine/data")
set(allowed_engine_audio "engine/core;engine/data")
set(allowed_engine_camera "engine/core;engine/routines;engine/data;engine/animation;engine/render;engine/physics")
set(allowed_engine_ui "engine/core;engine/routines;engine/data;engine/input;engine/physics;engine/camera;engine/render;engine/tween;engine/animation")
set(allowed_engine_tween "engine/core;engine/routines;engine/data;engine/animation")
set(allowed_engine_dialogue "engine/core;engine/routines;engine/data;engine/ui;engine/input")
# The game's folders stand in one order; each may include the folders before it, never one after:
#   variables <- publisher <- ui <- scenes <- rewards <- world <- dialogue <- levels
# variables/ (typed variables, references, events, the runner and program variables) is the bottom.
# publisher/ (the publisher's service layer, which reports to outside services) knows nothing of
# the other subsystems, which may all call it. ui/ holds generic widgets on variables; scenes/
# loads and unloads scenes; rewards/ the doobers, coins and skins; world/ the characters, cameras
# and input of a level; dialogue/ the chat on top of the world; levels/ the level loop over all.
set(game_order variables publisher ui scenes rewards world dialogue levels)
set(below "engine")
foreach(sub IN LISTS game_order)
  set(allowed_game_${sub} "${below}")
  list(APPEND below "game/${sub}")
endforeach()
# Files at the root of game/ (the registration list) see every subsystem.
set(allowed_game_root "engine;game")
set(allowed_driver "engine")
set(allowed_renderer "engine")
set(allowed_audio "engine")
set(allowed_app "engine;game;driver;renderer;audio")

if(NOT PACTUM_ROOT)
  message(FATAL_ERROR "PACTUM_ROOT is not set")
endif()

set(failures 0)
file(GLOB_RECURSE sources RELATIVE ${PACTUM_ROOT}
  ${PACTUM_ROOT}/engine/*.h ${PACTUM_ROOT}/engine/*.cpp
  ${PACTUM_ROOT}/game/*.h ${PACTUM_ROOT}/game/*.cpp
  ${PACTUM_ROOT}/driver/*.h ${PACTUM_ROOT}/driver/*.cpp
  ${PACTUM_ROOT}/renderer/*.h ${PACTUM_ROOT}/renderer/*.cpp
  ${PACTUM_ROOT}/audio/*.h ${PACTUM_ROOT}/audio/*.cpp
  ${PACTUM_ROOT}/app/*.h ${PACTUM_ROOT}/app/*.cpp)

foreach(src IN LISTS sources)
  if(src MATCHES "^engine/([a-z]+)/")
    set(module "engine/${CMAKE_MATCH_1}")
    set(key "engine_${CMAKE_MATCH_1}")
  elseif(src MATCHES "^game/([a-z]+)/")
    set(module "game/${CMAKE_MATCH_1}")
    set(key "game_${CMAKE_MATCH_1}")
  elseif(src MATCHES "^game/[^/]+$")
    set(module "game")
    set(key "game_root")
  elseif(src MATCHES "^driver/")
    set(module "driver")
    set(key "driver")
  elseif(src MATCHES "^renderer/")
    set(module "renderer")
    set(key "renderer")
  elseif(src MATCHES "^audio/")
    set(module "audio")
    set(key "audio")
  elseif(src MATCHES "^app/")
    set(module "app")
    set(key "app")
  else()
    continue()
  endif()
  if(NOT DEFINED allowed_${key})
    message(SEND_ERROR "${src}: module ${module} has no entry in tools/CheckLayers.cmake")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  set(allowed ${allowed_${key}})
  file(STRINGS ${PACTUM_ROOT}/${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    if(inc MATCHES "^(engine|game|driver|renderer|audio|app)/")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed ITEMS ${module})
        string(LENGTH "${prefix}/" plen)
        string(SUBSTRING "${inc}" 0 ${plen} head)
        if(head STREQUAL "${prefix}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        message(SEND_ERROR "${src}: ${module} may not include \"${inc}\"")
        math(EXPR failures "${failures} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) cross the layers the wrong way")
endif()
list(LENGTH sources count)
message(STATUS "Layering: ${count} files follow the layers")
