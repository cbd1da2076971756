# Breaks a copy of the game's content in one place per case, as a writer or designer might, and
# checks that pactum-check reports exactly that (problems exit 1, warnings alone exit 0), and that
# pactum-dialogue check says the same about a broken script.
# Run as: cmake -DCONTENT=<content> -DWORK=<scratch folder> -DCHECKER=<pactum-check> -DDIALOGUE=<pactum-dialogue>
#         -P BrokenContentCopies.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
set(copy ${WORK}/content)

# One case per call: what is broken, the file, the text written there, what replaces it, the exit
# code expected and the line pactum-check prints for it (a regular expression over one whole line).
set(failures "")
function(broken_copy name file from to exit_expected expected)
  file(READ ${CONTENT}/${file} original)
  string(FIND "${original}" "${from}" at)
  if(at EQUAL -1)
    set(failures "${failures}\n\n${name}: ${file} no longer has '${from}' to break" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "${from}" "${to}" broken "${original}")
  file(WRITE ${copy}/${file} "${broken}")
  set(found "")
  execute_process(COMMAND ${CHECKER} ${copy} RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT exit_code EQUAL exit_expected OR NOT "${output}" MATCHES "(^|\n)${expected}\n")
    set(found "${found}\n\n${name}: pactum-check exited ${exit_code} (expected ${exit_expected}) and did not print\n  ${expected}\nbut:\n${output}")
  endif()
  # The dialogue tool agrees on a script: the same message, naming the file as it was given.
  if(file MATCHES "[.]yarn$")
    execute_process(COMMAND ${DIALOGUE} check ${copy}/${file} RESULT_VARIABLE exit_code OUTPUT_VARIABLE output
      ERROR_VARIABLE output)
    string(REGEX REPLACE "^dialogue/[^:]*[.]yarn:[^ ]* " "" message "${expected}")
    string(REGEX REPLACE "[.] the game.s commands are declared in .*" "" message "${message}")
    if(NOT exit_code EQUAL exit_expected OR NOT "${output}" MATCHES "${message}")
      set(found "${found}\n\n${name}: pactum-dialogue check exited ${exit_code} (expected ${exit_expected}) and did not print\n  ${message}\nbut:\n${output}")
    endif()
  endif()
  file(WRITE ${copy}/${file} "${original}")
  set(failures "${failures}${found}" PARENT_SCOPE)
endfunction()

broken_copy(
  "misspelt command"
  dialogue/Baker.yarn "<<animate_character Laugh>>" "<<animate_charcter Laugh>>" 1
  "dialogue/Baker[.]yarn:59:1: error: the game has no command 'animate_charcter' [(]did you mean 'animate_character'[?][)]. the game's commands are declared in dialogue/commands[.]json")
broken_copy(
  "missing node"
  dialogue/Baker.yarn "[[Refuse]]" "[[Refuse2]]" 1
  "dialogue/Baker[.]yarn:25:7: error: there is no node named 'Refuse2' [(]did you mean 'Refuse'[?][)]")
broken_copy(
  "an outcome end_dialogue does not take"
  dialogue/Baker.yarn "<<end_dialogue lose>>" "<<end_dialogue loose>>" 1
  "dialogue/Baker[.]yarn:75:1: error: 'loose' is not allowed as the outcome of 'end_dialogue' [(]did you mean 'lose'[?][)]: <<end_dialogue outcome: win or lose>>")
broken_copy(
  "a face the speaker does not have"
  dialogue/Baker.yarn "<<character_face Happy>>" "<<character_face Grumpy>>" 1
  "dialogue/Baker[.]yarn:17:5: error: 'Grumpy' is not allowed as the face of 'character_face': the faces here are Neutral, Happy, Angry, Sad, Surprised or Smirk")
broken_copy(
  "a face the dialogue scene's own close-up does not have (the opening brings no look)"
  dialogue/Opening.yarn "<<character_face Smirk>>" "<<character_face Smrik>>" 1
  "dialogue/Opening[.]yarn:5:1: error: 'Smrik' is not allowed as the face of 'character_face' [(]did you mean 'Smirk'[?][)]: the faces here are Neutral, Happy, Angry, Sad, Surprised or Smirk")
broken_copy(
  "a trigger the speaker's animator does not have"
  dialogue/Baker.yarn "<<animate_character Laugh>>" "<<animate_character Lauhg>>" 1
  "dialogue/Baker[.]yarn:59:1: error: 'Lauhg' is not allowed as the trigger of 'animate_character' [(]did you mean 'Laugh'[?][)]: the triggers here are Nod, Shrug, Laugh, Gasp or Wave")
broken_copy(
  "a camera state the dialogue scene does not have"
  dialogue/Baker.yarn "<<camera_state wide HardOut 0.4>>" "<<camera_state wdie HardOut 0.4>>" 1
  "dialogue/Baker[.]yarn:36:1: error: 'wdie' is not allowed as the state of 'camera_state' [(]did you mean 'wide'[?][)]: the camera states here are closeup, devil, low or wide")
broken_copy(
  "a misspelt variable"
  dialogue/Baker.yarn "<<set $evilness to $evilness + 0.25>>" "<<set $evilness to $evilnes + 0.25>>" 0
  "dialogue/Baker[.]yarn:15:24: warning: [$]evilnes is read but never set by any script, so it always reads as unset [(]did you mean '[$]evilness'[?][)]")
broken_copy(
  "a variable nothing reads"
  dialogue/Poet.yarn "$poet_kind to true" "$poet_kindly to true" 0
  "dialogue/Poet[.]yarn:[0-9]+:[0-9]+: warning: [$]poet_kindly is set but never read by any script or the game [(]did you mean '[$]poet_kind'[?][)]")
broken_copy(
  "an endif after a line's text, as other runtimes write it"
  dialogue/Alchemist.yarn "I sold him soup. #line:83bb0da0\n<<endif>>" "I sold him soup.<<endif>>" 0
  "dialogue/Alchemist[.]yarn:9:75: warning: this <<endif>> follows the line's text: it is read as if it began the next line. put it on a line of its own")
broken_copy(
  "a level sharing another level's characters"
  scenes/Level4.json "Level4Characters" "Level3Characters" 1
  "scenes/Level4[.]json: Level Flow/Level Done: LevelDoneListener[.]_collection: 'Level3Characters' is already Level3's: two levels that share it share their progress; give Level4 its own [(]Level4Characters, a copy of Level3Characters[)]")
broken_copy(
  "a level sharing another level's completion"
  scenes/Level4.json "Level4Completed" "Level3Completed" 1
  "scenes/Level4[.]json: Completion Reset: ExposeLifecycleEvents[.]_onAwake: 'Level3Completed' is already Level3's: two levels that share it share their progress; give Level4 its own [(]Level4Completed, a copy of Level3Completed[)]")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every broken copy is reported")
