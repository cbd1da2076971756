# Follows the "Add a character look" recipe of content/README.md on a copy of the content: a new
# look for the baker, checked clean and played through level 1; then the new look loses a face its
# script uses, and the checker names the script's line (the faces are the look's own).
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DPACTUM=<pactum> -DCHECKER=<pactum-check>
#         -P AddACharacterLookRecipe.cmake

include(${CMAKE_CURRENT_LIST_DIR}/RecipeSteps.cmake)
follow_recipe("## Add a character look" "## Add a dialogue")

# 1. Copy the view prefab and rename the paths inside it.
expect_in_recipe("Copy `prefabs/BakerView.json` to `prefabs/BakerApronView.json`")
expect_in_recipe("replace every\n   `BakerView` with `BakerApronView`")
file(READ ${copy}/prefabs/BakerView.json look)
string(REPLACE "BakerView" "BakerApronView" look "${look}")
# 2. What the look shows: its body's colour.
expect_in_recipe("the `_color` and `_mesh` of `Body`")
string(JSON body_color GET "${look}" root children 0 components 0 fields _color)
string(JSON look SET "${look}" root children 0 components 0 fields _color "\"#3A6EA5\"")
file(WRITE ${copy}/prefabs/BakerApronView.json "${look}")
# 3. The baker wears it in level 1.
set(before "\"_characterViewPrefab\": \"BakerView\"")
set(after "\"_characterViewPrefab\": \"BakerApronView\"")
expect_in_recipe("`${before}` becomes `${after}`")
replace_in_copy(scenes/Level1.json "${before}" "${after}")

# 4. The checker is clean, and level 1 plays to its end.
expect_in_recipe("Run `pactum-check content`: 0 problems")
execute_process(COMMAND ${CHECKER} ${copy} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pactum-check reports problems after the new look:\n${output}")
endif()
expect_in_recipe("`pactum --headless --autoplay --levels 1`")
execute_process(COMMAND ${PACTUM} --headless --autoplay --levels 1 --content ${copy} --data-folder ${WORK}/data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "level 1: finished")
  message(FATAL_ERROR "level 1 with the new look did not finish (exit ${result}):\n${output}")
endif()

# The new look without the face FaceSurprised: the baker's script still asks for it.
string(JSON states GET "${look}" root components 1 fields _definition layers 1 states)
string(JSON count LENGTH "${states}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON state GET "${states}" ${i} name)
  if(state STREQUAL "FaceSurprised")
    string(JSON look REMOVE "${look}" root components 1 fields _definition layers 1 states ${i})
    break()
  endif()
endforeach()
file(WRITE ${copy}/prefabs/BakerApronView.json "${look}")
execute_process(COMMAND ${CHECKER} ${copy} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(expected "dialogue/Baker[.]yarn:[0-9]+:[0-9]+: error: 'Surprised' is not allowed as the face of 'character_face': the faces here are Neutral, Happy, Angry, Sad or Smirk\n")
if(NOT result EQUAL 1 OR NOT output MATCHES "${expected}")
  message(FATAL_ERROR "pactum-check did not name the face the new look lacks (exit ${result}):\n${output}")
endif()
message(STATUS "the baker's new look (body ${body_color} -> #3A6EA5) is checked against its own faces")
