# Follows the "Add a level" recipe of content/README.md to the letter on a copy of the content,
# then checks that the checker is clean and that the headless level loop reaches the new level.
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DPACTUM=<pactum> -DCHECKER=<pactum-check> -P AddALevelRecipe.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)

# 1. Copy a level scene to scenes/Level4.json (its own world goes in later; a copy plays as it is).
file(COPY_FILE ${WORK}/content/scenes/Level3.json ${WORK}/content/scenes/Level4.json)
# 2. Add "Level4" at the end of "_levelScenes" in assets/levels/Levels.json.
set(list_file ${WORK}/content/assets/levels/Levels.json)
file(READ ${list_file} list_json)
string(JSON count LENGTH "${list_json}" fields _levelScenes)
string(JSON list_json SET "${list_json}" fields _levelScenes ${count} "\"Level4\"")
file(WRITE ${list_file} "${list_json}")

# 3. pactum-check is clean.
execute_process(COMMAND ${CHECKER} ${WORK}/content RESULT_VARIABLE check_result OUTPUT_VARIABLE check_output
  ERROR_VARIABLE check_output)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "pactum-check reports problems after adding Level4:\n${check_output}")
endif()

# 4. The headless loop, started at level 3, reaches level 4 and then wraps to level 1.
math(EXPR level4 "${count} + 1")
execute_process(
  COMMAND ${PACTUM} --headless --content ${WORK}/content --data-folder ${WORK}/data --level 3
          --advance-level-every 100 --frames 260
  RESULT_VARIABLE play_result OUTPUT_VARIABLE play_output ERROR_VARIABLE play_output)
if(NOT play_result EQUAL 0)
  message(FATAL_ERROR "the headless run failed (exit ${play_result}):\n${play_output}")
endif()
foreach(expected "loading Level3 in place of Boot" "loading Level4 in place of Level3"
        "\"level\":\"Level_000${level4}\"" "loading Level1 in place of Level4")
  string(FIND "${play_output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the headless run did not show '${expected}':\n${play_output}")
  endif()
endforeach()
message(STATUS "Level4 added by the recipe is played after Level3")
