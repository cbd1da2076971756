# What the tests that follow a recipe of content/README.md share: a fresh copy of the content to
# follow it on, and the recipe's own words, so that each step the test takes is checked to be one
# the recipe gives (the recipe cannot drift from what works).
#
#   follow_recipe("## Add a level" "## Add a character look")  sets `copy` and `recipe`
#   expect_in_recipe("`scenes/Level5.json` to `scenes/Level6.json`")
#   replace_in_copy(scenes/Level6.json Level5Characters Level6Characters)

# Copies CONTENT to WORK/content (as `copy`) and reads the README's section from `heading` up to
# `next` (as `recipe`).
macro(follow_recipe heading next)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
  set(copy ${WORK}/content)
  file(READ ${CONTENT}/README.md readme)
  string(FIND "${readme}" "${heading}" recipe_begin)
  string(FIND "${readme}" "${next}" recipe_end)
  if(recipe_begin EQUAL -1 OR recipe_end LESS recipe_begin)
    message(FATAL_ERROR "content/README.md has no section '${heading}' followed by '${next}'")
  endif()
  math(EXPR recipe_length "${recipe_end} - ${recipe_begin}")
  string(SUBSTRING "${readme}" ${recipe_begin} ${recipe_length} recipe)
endmacro()

function(expect_in_recipe text)
  string(FIND "${recipe}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recipe no longer says '${text}': follow it here too")
  endif()
endfunction()

# In the copy's `file`, every `before` becomes `after`; a file that no longer has `before` fails.
function(replace_in_copy file before after)
  file(READ ${copy}/${file} text)
  string(FIND "${text}" "${before}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer has ${before}")
  endif()
  string(REPLACE "${before}" "${after}" text "${text}")
  file(WRITE ${copy}/${file} "${text}")
endfunction()
