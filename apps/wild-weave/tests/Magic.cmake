# Runs the game runner with the magic its scenes place: 600 frames on each platform without a fault, and
# in development mode a typed spell sentence that reaches the held magic's spoken spells.
#   cmake -DRUNNER=<wild-weave> -DCASE=<case> -DWORK_DIR=<folder> -P Magic.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(input "${WORK_DIR}/typed.txt")
file(WRITE "${input}" "")

function(run_runner)
  execute_process(COMMAND "${RUNNER}" --data-dir "${WORK_DIR}/data" ${ARGN} INPUT_FILE "${input}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The runner exited with ${rc}.\n${out}\n${err}")
  endif()
  # Nothing the game logs is an error or an exception.
  string(REGEX MATCH "\\[(Exception|Error)\\][^\n]*" fault "${out}${err}")
  if(fault)
    message(FATAL_ERROR "The runner reported \"${fault}\".\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected \"${text}\" in the runner's output:\n${out}")
  endif()
endfunction()

if(CASE STREQUAL "flat-screen")
  run_runner(--frames 600)
  expect(", scene Main, rig monitor\n")
  expect("wild-weave: 600 frames")
elseif(CASE STREQUAL "headset")
  run_runner(--frames 600 -- -vrmode)
  expect(", scene Main, rig headset\n")
  expect("wild-weave: 600 frames")
elseif(CASE STREQUAL "spoken-spell")
  # The held magic registers its spells' spoken names, so the catalogue's sentence names a spell.
  file(WRITE "${input}" "/say cast spectral orb\n\n")
  run_runner(--dev)
  expect("Heard \"cast spectral orb\"\nIntent: Verrin.WildWeave.Voice.Intents.ActivateSpellIntent\nVoice event: Verrin.WildWeave.Voice.ActivateSpellVoiceEvent")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'.")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
