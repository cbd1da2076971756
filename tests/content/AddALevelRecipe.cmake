# Follows the "Add a level" recipe of content/README.md to the letter on a copy of the content,
# then checks that the checker is clean and that the headless level loop reaches the new level.
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DPACTUM=<pactum> -DCHECKER=<pactum-check> -P AddALevelRecipe.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)

# The new level comes after the last one in the list: LevelN, N = the list's length + 1.
set(list_file ${WORK}/content/assets/levels/Levels.json)
file(READ ${list_file} list_json)
string(JSON count LENGTH "${list_json}" fields _levelScenes)
math(EXPR last "${count} - 1")
string(JSON last_scene GET "${list_json}" fields _levelScenes ${last})
math(EXPR new_level "${count} + 1")
set(new_scene "Level${new_level}")
# 1. Copy a level scene to scenes/LevelN.json (its own world goes in later; a copy plays as it is).
file(COPY_FILE ${WORK}/content/scenes/Level3.json ${WORK}/content/scenes/${new_scene}.json)
# 2. Add "LevelN" at the end of "_levelScenes" in assets/levels/Levels.json.
string(JSON list_json SET "${list_json}" fields _levelScenes ${count} "\"${new_scene}\"")
file(WRITE ${list_file} "${list_json}")

# 3. pactum-check is clean.
execute_process(COMMAND ${CHECKER} ${WORK}/content RESULT_VARIABLE check_result OUTPUT_VARIABLE check_output
  ERROR_VARIABLE check_output)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "pactum-check reports problems after adding ${new_scene}:\n${check_output}")
endif()

# 4. The headless loop, started at the last level, reaches the new one and then wraps to level 1.
execute_process(
  COMMAND ${PACTUM} --headless --content ${WORK}/content --data-folder ${WORK}/data --level ${count}
          --advance-level-every 100 --frames 260
  RESULT_VARIABLE play_result OUTPUT_VARIABLE play_output ERROR_VARIABLE play_output)
if(NOT play_result EQUAL 0)
  message(FATAL_ERROR "the headless run failed (exit ${play_result}):\n${play_output}")
endif()
string(LENGTH "000${new_level}" digits)
math(EXPR digits_from "${digits} - 4")
string(SUBSTRING "000${new_level}" ${digits_from} 4 padded)
foreach(expected "loading ${last_scene} in place of Boot" "loading ${new_scene} in place of ${last_scene}"
        "\"level\":\"Level_${padded}\"" "loading Level1 in place of ${new_scene}")
  string(FIND "${play_output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the headless run did not show '${expected}':\n${play_output}")
  endif()
endforeach()
message(STATUS "${new_scene} added by the recipe is played after ${last_scene}")
