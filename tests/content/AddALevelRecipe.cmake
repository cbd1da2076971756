# Follows the "Add a level" recipe of content/README.md to the letter on a copy of the content,
# then checks that the checker is clean and that the headless game plays the new level as the
# recipe says. The level list written is the one the recipe shows, and the commands run are checked
# to be the recipe's own, so the recipe cannot drift from what works.
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DPACTUM=<pactum> -DCHECKER=<pactum-check> -P AddALevelRecipe.cmake

include(${CMAKE_CURRENT_LIST_DIR}/RecipeSteps.cmake)
follow_recipe("## Add a level" "## Add a character look")

# 1. Copy the last level's scene and its own assets; in the copy, name the copies.
foreach(pair "scenes/Level5.json|scenes/Level6.json" "assets/world/Level5Characters.json|assets/world/Level6Characters.json"
        "assets/levels/Level5Completed.json|assets/levels/Level6Completed.json")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  expect_in_recipe("`${from}` to `${to}`")
  file(COPY_FILE ${copy}/${from} ${copy}/${to})
endforeach()
expect_in_recipe("replace every `Level5Characters` with `Level6Characters` and every\n   `Level5Completed` with `Level6Completed`")
replace_in_copy(scenes/Level6.json Level5Characters Level6Characters)
replace_in_copy(scenes/Level6.json Level5Completed Level6Completed)

# 2. The level list is the recipe's own example.
string(REGEX MATCH "```json\n *([^\n]*LevelList[^\n]*)\n *```" list_block "${recipe}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "the recipe shows no level list in a json block")
endif()
file(WRITE ${copy}/assets/levels/Levels.json "${CMAKE_MATCH_1}\n")

# 3. pactum-check is clean.
expect_in_recipe("Run `pactum-check content` (0 problems")
execute_process(COMMAND ${CHECKER} ${copy} RESULT_VARIABLE check_result OUTPUT_VARIABLE check_output
  ERROR_VARIABLE check_output)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "pactum-check reports problems after adding Level6 by the recipe:\n${check_output}")
endif()

# ... and the two runs the recipe gives show what it says they show.
function(run_recipe command)
  expect_in_recipe("`${command}`")
  string(REPLACE " " ";" arguments "${command}")
  list(REMOVE_AT arguments 0)
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${PACTUM} ${arguments} --content ${copy} --data-folder ${WORK}/data
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "'${command}' failed (exit ${result}):\n${output}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${command}' did not show '${expected}':\n${output}")
    endif()
  endforeach()
endfunction()
expect_in_recipe("shows\n   `LevelLoader: loading Level6 in place of Boot`")
run_recipe("pactum --headless --level 7 --frames 300" "LevelLoader: loading Level6 in place of Boot")
expect_in_recipe("walks from Bonus into Level6")
run_recipe("pactum --headless --level 6 --advance-level-every 120 --frames 300" "loading Bonus in place of Boot"
  "loading Level6 in place of Bonus" "\"level\":\"Level_0007\"")
message(STATUS "Level6 added by the recipe is played after Bonus")
