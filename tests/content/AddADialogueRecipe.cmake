# Follows the "Add a dialogue" recipe of content/README.md on a copy of the content: a new script,
# checked and played on its own, given its program asset and spoken by the baker, then checked with
# the content and played in level 1 by the bot.
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DPACTUM=<pactum> -DCHECKER=<pactum-check>
#         -DDIALOGUE=<pactum-dialogue> -P AddADialogueRecipe.cmake

include(${CMAKE_CURRENT_LIST_DIR}/RecipeSteps.cmake)
follow_recipe("## Add a dialogue" "## Writing choices")

function(run what expected_exit)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL expected_exit)
    message(FATAL_ERROR "${what} exited ${result}, not ${expected_exit}:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# 1. The script, with a Start node and the commands the recipe names.
expect_in_recipe("Write the script `dialogue/<Name>.yarn` (Yarn 1) with a node titled `Start`")
expect_in_recipe("`<<character_face Happy>>`, `<<end_dialogue win>>`")
file(WRITE ${copy}/dialogue/Tailor.yarn [=[
title: Start
---
<<character_face Happy>>
A new coat? I have just the cloth.
-> Sign for it.
    Player: Put it on my boss's account.
    <<spawn_doober evil>>
    <<sign_contract reopen_dialogue>>
    Stitched and signed.
    <<end_dialogue win>>
-> Not today.
    <<end_dialogue lose>>
===
]=])

# 2. Checked and played on its own.
expect_in_recipe("`pactum-dialogue check content/dialogue/<Name>.yarn`")
run("pactum-dialogue check" 0 ${DIALOGUE} check ${copy}/dialogue/Tailor.yarn)
if(NOT output MATCHES "1 file, 0 errors, 0 warnings\n$")
  message(FATAL_ERROR "the new script is not clean:\n${output}")
endif()
expect_in_recipe("`pactum-dialogue run content/dialogue/<Name>.yarn --choose 0,1`")
run("pactum-dialogue run" 0 ${DIALOGUE} run ${copy}/dialogue/Tailor.yarn --choose 0,1)
if(NOT output MATCHES "LINE Stitched and signed[.]\nCOMMAND end_dialogue win\nEND\n$")
  message(FATAL_ERROR "the new script did not play to its win:\n${output}")
endif()

# 3. Its program asset, as the recipe shows it.
expect_in_recipe("`assets/dialogue/<Name>Dialogue.json`")
string(REGEX MATCH "```json\n *([^\n]*YarnProgram[^\n]*)\n *```" block "${recipe}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "the recipe shows no program asset in a json block")
endif()
string(REPLACE "<Name>" "Tailor" asset "${CMAKE_MATCH_1}")
file(WRITE ${copy}/assets/dialogue/TailorDialogue.json "${asset}\n")

# 4. The baker speaks it; the content is clean, and the bot hears it in level 1.
set(before "\"_yarnProgram\": \"BakerDialogue\"")
expect_in_recipe("`\"_yarnProgram\": \"<Name>Dialogue\"`")
replace_in_copy(scenes/Level1.json "${before}" "\"_yarnProgram\": \"TailorDialogue\"")
expect_in_recipe("Run `pactum-check content`\n   (0 problems)")
run("pactum-check" 0 ${CHECKER} ${copy})
expect_in_recipe("`pactum --headless --autoplay --levels 1`")
run("the bot" 0 ${PACTUM} --headless --autoplay --levels 1 --policy good --content ${copy} --data-folder ${WORK}/data)
if(NOT output MATCHES "dialogue with Baker\n  Baker: A new coat[?] I have just the cloth[.]\n")
  message(FATAL_ERROR "the bot did not hear the baker speak the new script:\n${output}")
endif()
message(STATUS "the new dialogue is checked, played alone and spoken by the baker in level 1")
