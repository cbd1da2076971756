# Command-line behaviour of the game and its tools, driven as a user types them. Each test runs
# the command, prints its output and then "exit=<code>", and passes when the regular expression
# matches that whole text (so the exit code and the words are checked together).
function(pactum_cli_test name regex)
  add_test(NAME ${name} COMMAND sh -c "\"$@\" 2>&1; echo \"exit=$?\"" sh ${ARGN})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
endfunction()

set(tool_dialogue_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/dialogue)

# The conventions every tool shares: help on standard output, the version, the bad argument named
# with exit code 2, and --opt=value read like --opt value.
foreach(tool pactum pactum-check pactum-dialogue)
  if(TARGET ${tool})
    add_test(NAME Tools.${tool}.HelpIsOnStandardOutputWithExitCode0
      COMMAND sh -c "\"$1\" --help 2>/dev/null && \"$1\" -h 2>/dev/null" sh $<TARGET_FILE:${tool}>)
    set_tests_properties(Tools.${tool}.HelpIsOnStandardOutputWithExitCode0 PROPERTIES
      PASS_REGULAR_EXPRESSION "^usage: ${tool} .*usage: ${tool} ")
    pactum_cli_test(Tools.${tool}.VersionIsTheProjectVersion "^${tool} ${PROJECT_VERSION}\nexit=0\n$"
      $<TARGET_FILE:${tool}> --version)
    pactum_cli_test(Tools.${tool}.UnknownOptionIsNamedWithExitCode2
      "^${tool}: unknown option '--frobnicate'\nusage: ${tool} .*exit=2\n$" $<TARGET_FILE:${tool}> --frobnicate=3)
  endif()
endforeach()

pactum_cli_test(Tools.pactum.OptionValueAfterAnEqualsSign "frames=5 .*exit=0"
  $<TARGET_FILE:pactum> --headless --frames=5 --seed 2 --data-folder=${CMAKE_CURRENT_BINARY_DIR}/cli-data-equals)
pactum_cli_test(Tools.pactum.BadValueIsNamed "^pactum: --level needs a level number from 1, not '0'\n.*exit=2\n$"
  $<TARGET_FILE:pactum> --headless --level=0)
pactum_cli_test(Tools.pactum.SafeAreaNeedsFourEdges "^pactum: --safe-area needs four pixel counts T,R,B,L from 0 to 16384, not '47,0,34'\n.*exit=2\n$"
  $<TARGET_FILE:pactum> --headless --safe-area 47,0,34)
pactum_cli_test(Tools.pactum.SafeAreaOfAPhoneRuns "frames=3 .*exit=0"
  $<TARGET_FILE:pactum> --headless --frames 3 --safe-area 141,0,102,0 --data-folder=${CMAKE_CURRENT_BINARY_DIR}/cli-data-safe-area)
# A run that logs an error exits 1 (an empty content folder has no Boot scene), unless told to go on.
# Each run has a data folder of its own: runs that share one race on its saved files.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/empty-content)
pactum_cli_test(Tools.pactum.ErrorsLoggedGiveExitCode1 "no scene named 'Boot'.*pactum: 1 error logged\nexit=1\n$"
  $<TARGET_FILE:pactum> --headless --frames 3 --content ${CMAKE_CURRENT_BINARY_DIR}/empty-content
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-errors)
pactum_cli_test(Tools.pactum.KeepGoingExitsCleanDespiteErrors "1 error logged [(]--keep-going: exit code 0[)]\nexit=0\n$"
  $<TARGET_FILE:pactum> --headless --frames 3 --keep-going --content ${CMAKE_CURRENT_BINARY_DIR}/empty-content
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-keep-going)

# The QA bot: a level played to its end prints the transcript and the hash and exits 0; a run that
# logs an error, or a level that shows nothing to do, exits 1 with the reason.
# (In a fresh data folder of the bot's own each run: saved progress would start it at a later level.)
pactum_cli_test(Tools.pactum.AutoplayFinishesALevelAndPrintsTheHash
  "level 1: finished\n.*autoplay: 1 of 1 levels finished\n.*autoplay: hash [0-9a-f]+\nexit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --levels 1 --policy random --seed 3)
pactum_cli_test(Tools.pactum.AutoplayStopsAtTheFirstErrorLogged
  "pactum: autoplay failed: an error was logged: [^\n]*Boot[^\n]*\nexit=1\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --content ${CMAKE_CURRENT_BINARY_DIR}/empty-content
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-autoplay-error)
pactum_cli_test(Tools.pactum.AutoplaySaysWhatItAwaitedWhenStuck
  "pactum: autoplay failed: stuck: no sign of level 1 to show after 2 s\n.*exit=1\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --keep-going --stuck-seconds 2
  --content ${CMAKE_CURRENT_BINARY_DIR}/empty-content --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-autoplay-stuck)
# Story coverage: one level per run, each policy once; what the level's scripts reach is counted, and
# the scripts of levels not played are listed as never reached.
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/cli-data-coverage)
pactum_cli_test(Tools.pactum.CoverageCountsWhatEachPolicyReached
  "coverage: evil run 1 [(]seed 1[)]: 1 of 1 levels finished\ncoverage: good run 1 .*coverage: random run 1 .*\ndialogue/Baker.yarn +evil +[1-9][0-9]*/[0-9]+ .*\n +good .*never reached:\n.*  dialogue/Knight.yarn:1: node Start\n.*story coverage: written to [^\n]*cli-data-coverage/story-coverage.json\nexit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --coverage 1 --levels 1
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-coverage)
pactum_cli_test(Tools.pactum.CoverageNeedsTheHeadlessBot "^pactum: --coverage is a run of the bot: it needs --headless --autoplay\n.*exit=2\n$"
  $<TARGET_FILE:pactum> --headless --coverage 2)
# The dialogue preview plays a draft from outside the content folder, from the node asked for, to its end.
set(preview_draft ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/preview/Draft.yarn)
pactum_cli_test(Tools.pactum.DialoguePreviewPlaysADraftToItsEnd
  "one dialogue\n.*: First draft line[.]\n  > Wicked  [(]2 of 2[)]\n  Player: Wicked answer[.]\n.*  [[]win[]]\n.*autoplay: the dialogue ended\n.*exit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --dialogue ${preview_draft} --character Baker
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-preview)
pactum_cli_test(Tools.pactum.DialoguePreviewStartsAtTheNodeAskedFor
  "one dialogue\n.*: A later node speaks[.]\n  [[]win[]]\n.*autoplay: the dialogue ended\n.*exit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --dialogue ${preview_draft} --start Later
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-preview-start)
pactum_cli_test(Tools.pactum.DialoguePreviewNamesAMisspeltNode
  "pactum: [^\n]*Draft.yarn has no node 'Latr' [(]did you mean 'Later'[?][)]\nexit=1\n$"
  $<TARGET_FILE:pactum> --headless --dialogue ${preview_draft} --start Latr
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-preview-node)
pactum_cli_test(Tools.pactum.DialoguePreviewNamesAMisspeltCharacter
  "pactum: there is no character 'Bakr' [(]a prefab BakrView[)] [(]did you mean 'Baker'[?][)]\nexit=1\n$"
  $<TARGET_FILE:pactum> --headless --dialogue ${preview_draft} --character Bakr
  --data-folder ${CMAKE_CURRENT_BINARY_DIR}/cli-data-preview-character)
# Replays: a recorded bot run plays back headless to the same state hash; a cut file and changed
# content are refused, each saying why.
add_test(NAME Tools.pactum.ReplayOfABotRunEndsInTheRecordedStateAndRefusesChanges
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/replay-round-trip.sh $<TARGET_FILE:pactum> ${PROJECT_SOURCE_DIR}/content
    ${CMAKE_CURRENT_BINARY_DIR}/cli-replay)
set_tests_properties(Tools.pactum.ReplayOfABotRunEndsInTheRecordedStateAndRefusesChanges PROPERTIES
  PASS_REGULAR_EXPRESSION "replay: hash ([0-9a-f]+) after [0-9]+ frames, the same as the recording\nrecorded and replayed hashes are equal: [0-9a-f]+\npactum: the replay [^\n]*cut.replay is refused: line [0-9]+: the file ends in the middle of a line: it is truncated\ncut: exit=1\npactum: the replay [^\n]*run.replay was recorded with other content [(]fingerprint [0-9a-f]+, this content [0-9a-f]+[)]: it would not play the same, so it is refused\nchanged content: exit=1\n$")
# The transcript numbers levels as they are played (the bonus level is the sixth), names the
# characters who speak and the dialogues for them, and keeps the game's info lines out.
pactum_cli_test(Tools.pactum.AutoplayTranscriptNamesLevelsAsPlayedAndSpeakersByTheirCharacter
  "^autoplay: plays in a fresh data folder[^\n]*\nautoplay: policy evil, seed 1, 2 levels\nlevel 6: bonus\ndialogue with Fortune Teller\n  Fortune Teller: Come in, come in[.] Mind the crystal ball, it bites[.]\n([^[][^\n]*\n)*level 7: counter 0/3, meets Baker, Guard, Fisher\nwalks to Baker\ndialogue with Baker\n  Baker: [^\n]*\n([^[][^\n]*\n)*autoplay: 2 of 2 levels finished\n.*exit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --levels 2 --level 6)
# --quiet: only the story, from the opening's first line to the last answer of level 1.
pactum_cli_test(Tools.pactum.AutoplayQuietPrintsOnlyTheStory
  "^dialogue with Stranger\n  Stranger: Psst[.] Down here[.] No, lower[.] Lower still[.]\n(  [^\n]*\n|dialogue with [A-Z][a-z]+\n)*exit=0\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --levels 1 --quiet)
pactum_cli_test(Tools.pactum.UsageNamesEveryOption
  "^usage: pactum [^\n]*\n([^\n]*\n)*[^\n]*[[]--print-memory[]] [[]--quiet[]][^\n]*\n"
  $<TARGET_FILE:pactum> --help)
pactum_cli_test(Tools.pactum.AutoplayPolicyIsNamed "^pactum: --policy needs evil, good or random, not 'nice'\n.*exit=2\n$"
  $<TARGET_FILE:pactum> --headless --autoplay --policy nice)

if(TARGET pactum-dialogue)
  # A folder is every script in it, each its own program (each of the two scripts has a Start
  # node); the game's commands are checked against the nearest commands.json, and a command the
  # game cannot carry out is an error.
  pactum_cli_test(Tools.dialogue.CheckReadsAFolderAndRefusesMisusedCommands
    "Guard[.]yarn:5:1: error: the game has no command 'end_dialouge' [(]did you mean 'end_dialogue'[?][)].*Merchant[.]yarn:4:1: error: 'character_face' takes 1 argument, not 0: <<character_face face>>.*Aside[.]yarn[.]txt:1:1: warning: there is no node named 'Start' to begin the dialogue\n3 files, 2 errors, 1 warning\nexit=1\n$"
    $<TARGET_FILE:pactum-dialogue> check ${tool_dialogue_fixtures})
  pactum_cli_test(Tools.dialogue.CombinedScriptsAreOneProgram
    "Merchant[.]yarn:1:1: error: there is already a node named 'Start'.*3 files, 1 error, 0 warnings\nexit=1\n$"
    $<TARGET_FILE:pactum-dialogue> check --combine ${tool_dialogue_fixtures})
  pactum_cli_test(Tools.dialogue.MissingStartIsAnErrorWhenAskedToStartThere
    "Aside[.]yarn[.]txt:1:1: error: there is no node named 'Start' to begin the dialogue\n1 file, 1 error, 0 warnings\nexit=1\n$"
    $<TARGET_FILE:pactum-dialogue> check --start=Start ${tool_dialogue_fixtures}/extra/Aside.yarn.txt)
  pactum_cli_test(Tools.dialogue.UnreadablePathIsRefused "^pactum-dialogue: cannot read [^\n]*/Missing[.]yarn\nexit=1\n$"
    $<TARGET_FILE:pactum-dialogue> check ${tool_dialogue_fixtures}/Missing.yarn)
  # A choice too large for any number type is a usage error, not a crash.
  pactum_cli_test(Tools.dialogue.HugeChoiceIsAUsageError
    "^pactum-dialogue: --choose needs option numbers from 0 separated by commas, not '99999999999999999999999'\n.*exit=2\n$"
    $<TARGET_FILE:pactum-dialogue> run ${tool_dialogue_fixtures}/Guard.yarn --choose 99999999999999999999999)
  pactum_cli_test(Tools.dialogue.RunOnlyOptionsAreRefusedByCheck "^pactum-dialogue: --set is not an option of check\n.*exit=2\n$"
    $<TARGET_FILE:pactum-dialogue> check ${tool_dialogue_fixtures}/Guard.yarn --set=$x=1)
endif()

# The content recipe for adding a level, followed literally on a copy of the content.
if(TARGET pactum-check)
  add_test(NAME Content.AddALevelRecipeReachesTheNewLevel
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/add-a-level
            -DPACTUM=$<TARGET_FILE:pactum> -DCHECKER=$<TARGET_FILE:pactum-check>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/content/AddALevelRecipe.cmake)
endif()
if(TARGET pactum-check)
  add_test(NAME Content.AddACharacterLookRecipeGivesTheCharacterItsLook
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/add-a-look
            -DPACTUM=$<TARGET_FILE:pactum> -DCHECKER=$<TARGET_FILE:pactum-check>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/content/AddACharacterLookRecipe.cmake)
endif()
if(TARGET pactum-check AND TARGET pactum-dialogue)
  add_test(NAME Content.AddADialogueRecipeHasTheCharacterSpeakIt
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/add-a-dialogue
            -DPACTUM=$<TARGET_FILE:pactum> -DCHECKER=$<TARGET_FILE:pactum-check> -DDIALOGUE=$<TARGET_FILE:pactum-dialogue>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/content/AddADialogueRecipe.cmake)
endif()
# Copies of the content broken in one place each are reported by both checkers.
if(TARGET pactum-check AND TARGET pactum-dialogue)
  add_test(NAME Content.CheckersReportBrokenCopiesOfTheContent
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/broken-copies
            -DCHECKER=$<TARGET_FILE:pactum-check> -DDIALOGUE=$<TARGET_FILE:pactum-dialogue>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/content/BrokenContentCopies.cmake)
endif()

if(TARGET pactum-check)
  # Names written as strings are checked: scene names and content file paths, each with the
  # nearest existing name; files nothing names are listed but do not fail the check.
  set(tool_content_fixture ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/content)
  pactum_cli_test(Tools.check.MisspeltScenesAndPathsAreReportedWithASuggestion
    "^assets/Badge[.]json: Badge: Sprite[.]_imagePath: there is no file 'sprites/Badje[.]png' in the content folder [(]did you mean 'sprites/Badge[.]png'[?][)]\nassets/Levels[.]json: Levels: LevelList[.]_levelScenes[[]1[]]: there is no scene named 'Levl2' in scenes/ [(]did you mean 'Level2'[?][)]\nscenes/Level1[.]json: Talk: SceneLoader[.]_sceneName: there is no scene named 'Dialouge' in scenes/ [(]did you mean 'Dialogue'[?][)]\n"
    $<TARGET_FILE:pactum-check> ${tool_content_fixture})
  pactum_cli_test(Tools.check.FilesNothingNamesAreListedAsUnused
    "unused: scenes/Dialogue[.]json: [^\n]*\nunused: scenes/Level2[.]json: [^\n]*\nunused: prefabs/Crate[.]json: [^\n]*\nunused: sprites/Badge[.]png: [^\n]*\nunused: sprites/Spare[.]png: [^\n]*\npactum-check: 2 assets, 1 prefabs, 4 scenes, 3 problems, 5 unused files\nexit=1\n$"
    $<TARGET_FILE:pactum-check> ${tool_content_fixture})
  # A sound that cannot be decoded is one problem that names the clip and its file.
  pactum_cli_test(Tools.check.ASoundThatCannotBeDecodedIsOneProblem
    "^Audio: the clip 'Chime' has no sound: its file 'audio/Chime[.]wav' has no 'fmt ' chunk\npactum-check: 1 assets, 0 prefabs, 0 scenes, 1 problem, 0 unused files\nexit=1\n$"
    $<TARGET_FILE:pactum-check> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/sound-content)
  pactum_cli_test(Tools.check.AFolderThatIsNotThereIsAUsageError "^pactum-check: '[^']*/nowhere' is not a folder\n.*exit=2\n$"
    $<TARGET_FILE:pactum-check> ${tool_content_fixture}/nowhere)
endif()

if(TARGET pactum-check)
  # --describe prints a type's fields with kinds and defaults from a new instance; an unknown type
  # gets the nearest registered name.
  pactum_cli_test(Tools.check.DescribePrintsFieldsKindsAndDefaults
    "^LevelLoader [(]component[)]\n  _reference: IntReference [(]record[)] = {\"_value\":0,\"_variable\":null}\n.*  _levelScenes: list of string = [[][]]\n.*  _levelList: an asset name = null\n.*  _callAnalytics: bool = true\n.*  methods scene events may call: OnLevelCompleted\nexit=0\n$"
    $<TARGET_FILE:pactum-check> --describe LevelLoader)
  pactum_cli_test(Tools.check.DescribeOfAnEnumFieldListsItsValues
    "  _type: ImageType: one of Simple, Sliced, Tiled, Filled = \"Simple\"\n" $<TARGET_FILE:pactum-check> --describe=Image)
  pactum_cli_test(Tools.check.DescribeOfAnUnknownTypeSuggestsTheNearest
    "^pactum-check: there is no type named 'LevelLoder' [(]did you mean 'LevelLoader'[?][)]\n.*exit=2\n$"
    $<TARGET_FILE:pactum-check> --describe LevelLoder)
  # The schema in content/ is what the registry describes now: regenerate it after changing fields.
  add_test(NAME Content.SchemaIsCurrent
    COMMAND sh -c "\"$1\" --schema > \"$2\" && cmp -s \"$2\" \"$3\" || { echo \"$3 is out of date: run pactum-check --schema > content/pactum.schema.json\"; exit 1; }"
            sh $<TARGET_FILE:pactum-check> ${CMAKE_CURRENT_BINARY_DIR}/pactum.schema.json ${PROJECT_SOURCE_DIR}/content/pactum.schema.json)
endif()

if(TARGET pactum-dialogue)
  # Every script of the game runs only commands the game declares, with the words they take.
  add_test(NAME Content.DialogueScriptsUseOnlyDeclaredCommands
    COMMAND pactum-dialogue check ${PROJECT_SOURCE_DIR}/content/dialogue)
  set_tests_properties(Content.DialogueScriptsUseOnlyDeclaredCommands PROPERTIES
    FAIL_REGULAR_EXPRESSION "(warning|error): (the game has no command|'[^']*' takes|'[^']*' is not)")
endif()

# The dialogue's template is one translators' tools read: gettext's own checker takes it whole,
# the fixture's quotes, backslashes and tabs included, and so are the game's scripts.
find_program(PACTUM_MSGFMT msgfmt)
if(TARGET pactum-dialogue AND PACTUM_MSGFMT)
  foreach(scripts Fixture GameScripts)
    if(scripts STREQUAL "Fixture")
      set(folder ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/lines)
    else()
      set(folder ${PROJECT_SOURCE_DIR}/content/dialogue)
    endif()
    set(pot ${CMAKE_CURRENT_BINARY_DIR}/lines-${scripts}.pot)
    add_test(NAME Tools.dialogue.ExtractedTemplateOfThe${scripts}PassesMsgfmtCheck
      COMMAND sh -c "\"$1\" extract \"$2\" -o \"$3\" && \"$4\" --check -o /dev/null \"$3\""
              sh $<TARGET_FILE:pactum-dialogue> ${folder} ${pot} ${PACTUM_MSGFMT})
  endforeach()
endif()
# gettext reads every line and option of the fixture back once, with its context and its text as
# written: quotes, a backslash and a tab come back as they were.
find_program(PACTUM_MSGEN msgen)
find_program(PACTUM_MSGEXEC msgexec)
if(TARGET pactum-dialogue AND PACTUM_MSGEN AND PACTUM_MSGEXEC)
  pactum_cli_test(Tools.dialogue.ExtractedLinesComeBackThroughGettextAsWritten
    "^0000a001=Welcome, {[$]name}[.][|]\n0000a002=She said \"go\" and left a [\\] on the door[.][|]\nLines[.]yarn:5=You have \\[plural {[$]coins} one=\"% coin\" other=\"% coins\"\\][.][|]\n0000a003=Ask about the door[|]\nLines[.]yarn:7=What door[?][|]\nLines[.]yarn:8=Leave[|]\nLines[.]yarn:10=Walk away[|]\n0000a004=Tab\there[.][|]\nexit=0\n$"
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/po-round-trip.sh $<TARGET_FILE:pactum-dialogue>
    ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/lines ${CMAKE_CURRENT_BINARY_DIR}/lines-round-trip.pot)
endif()
# Tagging a copy of the fixture a second time finds every line tagged already.
if(TARGET pactum-dialogue)
  pactum_cli_test(Tools.dialogue.TagASecondTimeAddsNothing
    "^[^\n]*/Tagged[.]yarn: 4 line ids added\n4 line ids added\n0 line ids added\nexit=0\n$"
    sh -c "cp \"$2\" \"$3\" && \"$1\" tag \"$3\" && \"$1\" tag \"$3\"" sh $<TARGET_FILE:pactum-dialogue>
    ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/tools/lines/Lines.yarn ${CMAKE_CURRENT_BINARY_DIR}/Tagged.yarn)
endif()
