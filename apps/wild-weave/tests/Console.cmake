# Feeds typed lines to the game runner and checks what reaches the developer console.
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

# Blank lines, a command alone, an unknown one, an unclosed quote, then the last line without a newline.
file(WRITE "${input}" "\n   \nhelp\nnosuch thing\nhelp \"unclosed\nhelp help")

if(CASE STREQUAL "dev")
  run_runner(--dev)
  expect("Commands:\n  help - Lists the commands")
  expect("Unknown command \"nosuch\". Type \"help\" for the list of commands.")
  expect("Command \"help\" not run: The quote at character 2 is never closed.")
  expect("help - Lists the commands, or shows the help of one: help [command]\nwild-weave:")
  expect("wild-weave: 0 frames")
  # The game's developer commands exist in development mode.
  expect("toggle_eye_debug - ")
elseif(CASE STREQUAL "game-switch")
  # The game's development switch given by hand, without --dev, registers the commands but opens no console.
  file(WRITE "${input}" "toggle_eye_debug\n")
  run_runner(-- -development)
  expect_not("toggle_eye_debug - ")
  expect("typed lines other than \"quit\" are read only in development mode (--dev)")
elseif(CASE STREQUAL "off")
  # Without the switch nothing typed reaches the console.
  run_runner()
  expect_not("Commands:")
  expect_not("Unknown command")
  expect("typed lines other than \"quit\" are read only in development mode (--dev)")
elseif(CASE STREQUAL "quit")
  # "quit" stops the runner before the console sees the rest.
  file(WRITE "${input}" "quit\nhelp\n")
  run_runner(--dev)
  expect_not("Commands:")
  expect("wild-weave: 0 frames")
elseif(CASE STREQUAL "game-args")
  # What follows "--" is the game's, not the runner's: "--frames nope" there is no bad option.
  file(WRITE "${input}" "")
  run_runner(--frames 2 -- -monitormode --frames nope)
  expect("wild-weave: 2 frames")
elseif(CASE STREQUAL "say")
  # Typed sentences reach the voice road as finished speech from the console; at start the player's
  # voice magic is still blocked, so a magic command is heard and refused.
  file(WRITE "${input}" "say make this bigger\nsay hello there\nsay flibber wobble\n")
  run_runner(--dev)
  expect("Heard \"make this bigger\"\nIntent: Verrin.WildWeave.Voice.Intents.MakeBiggerIntent\nNot done: voice magic is blocked.")
  expect("Heard \"hello there\"\nIntent: Verrin.WildWeave.Voice.Intents.Character.GreetingIntent\nNo voice event is mapped to this intent.")
  expect("Heard \"flibber wobble\"\nNot understood: no intent matches.")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'.")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
