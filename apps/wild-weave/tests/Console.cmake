# Feeds typed lines to the game runner and checks what reaches the developer console and the game.
#   cmake -DRUNNER=<wild-weave> -DCASE=<case> -DWORK_DIR=<folder> -P Console.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(input "${WORK_DIR}/typed.txt")

function(run_runner)
  execute_process(COMMAND "${RUNNER}" --data-dir "${WORK_DIR}/data" ${ARGN} INPUT_FILE "${input}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The runner exited with ${rc}.\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected \"${text}\" in the runner's output:\n${out}")
  endif()
endfunction()

function(expect_not text)
  string(FIND "${out}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Did not expect \"${text}\" in the runner's output:\n${out}")
  endif()
endfunction()

# The game starts in its menu: a new player accepts the terms and plays, from the runner's pad (on the
# headset nothing has the pad's focus at first: down to the terms' buttons, and to the landing's).
set(leave_menu "submit\nsubmit\n")
set(leave_menu_headset "down\ndown\nsubmit\ndown\nsubmit\n")

# Blank lines, a command alone, an unknown one, an unclosed quote, then the last line without a newline.
file(WRITE "${input}" "\n   \n/help\n/nosuch thing\n/help \"unclosed\n/help help")

if(CASE STREQUAL "dev")
  run_runner(--dev)
  # The list is sorted by name, so the game's commands may come before help.
  expect("Commands:\n  ")
  expect("\n  help - Lists the commands")
  expect("Unknown command \"nosuch\". Type \"help\" for the list of commands.")
  expect("Command \"help\" not run: The quote at character 2 is never closed.")
  expect("help - Lists the commands, or shows the help of one: help [command]\nwild-weave:")
  # One typed line a frame from the second: five lines, then the last one as the input closes.
  expect("wild-weave: 6 frames")
  # The game's developer commands exist in development mode.
  expect("toggle_eye_debug - ")
  expect("list-tiles - Lists the names of all the tiles that can be debugged.")
elseif(CASE STREQUAL "game-switch")
  # The game's development switch given by hand, without --dev, registers the commands but opens no console.
  file(WRITE "${input}" "/toggle_eye_debug\n")
  run_runner(-- -development)
  expect_not("toggle_eye_debug - ")
  expect("lines starting with \"/\" are developer commands, read only in development mode (--dev)")
elseif(CASE STREQUAL "off")
  # Without the switch nothing typed reaches the console.
  run_runner()
  expect_not("Commands:")
  expect_not("Unknown command")
  expect("lines starting with \"/\" are developer commands, read only in development mode (--dev)")
  # Nor does a line without the prefix: it is typed text in development mode too.
  file(WRITE "${input}" "help\n")
  run_runner(--dev)
  expect_not("Commands:")
  expect("wild-weave: you typed \"help\"\n")
elseif(CASE STREQUAL "quit")
  # "quit" stops the runner before the console sees the rest.
  file(WRITE "${input}" "quit\n/help\n")
  run_runner(--dev)
  expect_not("Commands:")
  expect("wild-weave: 1 frames")
elseif(CASE STREQUAL "game-args")
  # What follows "--" is the game's, not the runner's: "--frames nope" there is no bad option.
  file(WRITE "${input}" "")
  run_runner(--frames 2 -- -monitormode --frames nope)
  expect("wild-weave: 2 frames")
elseif(CASE STREQUAL "say")
  # Typed sentences reach the voice road as finished speech from the console; development mode has
  # unlocked voice magic, so a magic command is carried out on the thing the player looks at.
  file(WRITE "${input}" "${leave_menu}/say make this bigger\n/say hello there\n/say flibber wobble\n")
  run_runner(--dev)
  expect("Heard \"make this bigger\"\nIntent: Verrin.WildWeave.Voice.Intents.MakeBiggerIntent\nVoice event: Verrin.WildWeave.Voice.MakeGrowVoiceEvent on entity")
  expect("Heard \"hello there\"\nIntent: Verrin.WildWeave.Voice.Intents.Character.GreetingIntent\nNo voice event is mapped to this intent.")
  expect("Heard \"flibber wobble\"\nNot understood: no intent matches.")
elseif(CASE STREQUAL "spoken-spell")
  # The held magic the scenes place registers its spells' spoken names, so the catalogue's sentence names a spell.
  file(WRITE "${input}" "${leave_menu}/say cast spectral orb\n\n")
  run_runner(--dev)
  expect("Heard \"cast spectral orb\"\nIntent: Verrin.WildWeave.Voice.Intents.ActivateSpellIntent\nVoice event: Verrin.WildWeave.Voice.ActivateSpellVoiceEvent")
elseif(CASE STREQUAL "typed")
  # Without development mode, on either platform, a line that is no runner command is the player's
  # typed voice text, and the runner says what became of it.
  foreach(platform IN ITEMS -monitormode -vrmode)
    if(platform STREQUAL "-vrmode")
      # The first run accepted the terms: the landing alone.
      file(WRITE "${input}" "down\nsubmit\n  Make It Bigger\nhello there\nflibber wobble\n")
    else()
      file(WRITE "${input}" "${leave_menu}  Make It Bigger\nhello there\nflibber wobble\n")
    endif()
    run_runner(-- ${platform})
    expect("wild-weave: you typed \"make it bigger\"\nwild-weave: understood: make bigger\nwild-weave: nothing happened: voice magic is blocked (you have not been given it yet)\n")
    expect("wild-weave: you typed \"hello there\"\nwild-weave: understood: greeting\nwild-weave: nothing happened: the game has no voice command for it")
    expect("wild-weave: you typed \"flibber wobble\"\nwild-weave: not understood: no command of the game matches it\n")
  endforeach()
  # Development mode has unlocked voice magic: the command is carried out.
  file(WRITE "${input}" "${leave_menu}make it bigger\n")
  run_runner(--dev)
  expect("wild-weave: the game does \"make grow\" to \"Large Yellow Lantern\" (lantern, yellow, large, big)")
elseif(CASE STREQUAL "press")
  # The voice ring a new player puts on (from the runner only the headset's scripted hands reach it)
  # asks for consent; the runner shows the dialog and its buttons, an answer names one by number or
  # label, and the answer is saved: the next run, typed at the terminal, is not asked and "press" finds
  # no dialog open.
  file(WRITE "${WORK_DIR}/ring.play" "${leave_menu_headset}wait 2 frames\nmove right along \"Ring Of Voice\" in 0.3 s\nhold right grab\nwait 0.1 s\n"
                                     "move right along \"Left Ring Finger\" in 0.3 s\nwait 0.1 s\nrelease right grab\n"
                                     "answer 3\nanswer allow\nwait 2 frames\n")
  run_runner(--script "${WORK_DIR}/ring.play" -- -vrmode)
  expect("wild-weave: the game asks \"Voice interaction\": ")
  expect("  type \"press 0\" for \"Allow\"\n  type \"press 1\" for \"Not now\"\n")
  expect("wild-weave: the dialog \"Voice interaction\" has no button \"3\": press 0 to 1, or a button's label\n")
  expect("wild-weave: pressed \"Allow\" in \"Voice interaction\"\n")
  file(WRITE "${input}" "\n\n\npress 0\n")
  run_runner()
  expect_not("the game asks")
  expect("wild-weave: no dialog is open\n")
elseif(CASE STREQUAL "menu")
  # The menu words walk the menu from the terminal: the tree is printed with its focus after each
  # change, the terms accepted, the settings page and its tabs, back, play; "menu" opens it again.
  file(WRITE "${input}" "submit\ndown\nsubmit\nnext tab\nback\nup\nsubmit\nmenu\nmenu\n")
  run_runner()
  expect("wild-weave: the menu shows:\n")
  expect("Button #accept-button .ww-button .initial-focus \"Accept\" [focused]")
  expect("Button #settings-landing-button .ww-button \"Settings\" [focused]")
  expect("VisualElement #Settings-Menu .sub-menu")
  expect("TextElement .ww-tab__header .ww-tab__header--active \"Gameplay\"")
  expect("Toggle .ww-toggle .settings-checkbox .initial-focus .settings-element-field value=off [focused]")
  expect("wild-weave: the menu is closed\n")
  string(FIND "${out}" "wild-weave: the menu is closed" first)
  string(SUBSTRING "${out}" ${first} -1 after)
  string(FIND "${after}" "VisualElement #Landing .sub-menu" reopened)
  if(reopened EQUAL -1)
    message(FATAL_ERROR "\"menu\" did not open the menu on its landing again:\n${out}")
  endif()
elseif(CASE STREQUAL "talk")
  # "talk" holds the flat screen's push-to-talk and releases it; the headset's gate needs none.
  file(WRITE "${input}" "talk\ntalk\n")
  run_runner()
  expect("wild-weave: push-to-talk held: type \"talk\" again to release it\n")
  expect("wild-weave: push-to-talk released\n")
  file(WRITE "${input}" "talk\n")
  run_runner(-- -vrmode)
  expect("wild-weave: push-to-talk held: type \"talk\" again to release it (the voice gate opens by loudness here)\n")
elseif(CASE STREQUAL "dev-unlocks")
  # Development mode says what it unlocked, the voice ring worn and allowed to listen with the rest, and
  # asks nothing; the saves keep the records unlocked (the consent too), and each run starts with the
  # ring off and voice magic blocked again.
  file(WRITE "${input}" "quit\n")
  run_runner(--dev)
  expect("wild-weave: unlocked every area (scene progression)\nwild-weave: unlocked the voice tutorial (counted as finished)\n"
         "wild-weave: unlocked voice interaction (the microphone consent)\nwild-weave: unlocked the voice ring (worn on the left ring finger)\n"
         "wild-weave: unlocked voice magic (spoken commands and spells)\n")
  expect_not("the game asks")
  run_runner(--dev)
  expect_not("unlocked every area")
  expect_not("unlocked the voice tutorial")
  expect_not("unlocked voice interaction")
  expect("wild-weave: unlocked the voice ring (worn on the left ring finger)\nwild-weave: unlocked voice magic (spoken commands and spells)\n")
  run_runner()
  expect_not("unlocked")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'.")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
