# Starts the game runner for 600 frames and checks which platform it played and which rig the player had.
#   cmake -DRUNNER=<wild-weave> -DCASE=<case> -DWORK_DIR=<folder> -P Platform.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run_runner)
  execute_process(COMMAND "${RUNNER}" --data-dir "${WORK_DIR}/data" --frames 600 ${ARGN} INPUT_FILE /dev/null
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The runner exited with ${rc}.\n${out}\n${err}")
  endif()
  # The game composes itself without a fault: nothing it logs is an error or an exception.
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
  run_runner()
  expect("wild-weave: platform None, headset runtime none\n")
  expect(", scene Main, rig monitor\n")
elseif(CASE STREQUAL "headset")
  # "-vrmode" last names no runtime: nothing is removed and the headset stays on.
  run_runner(-- -vrmode)
  expect("wild-weave: platform Oculus Loader, headset runtime Oculus Loader\n")
  expect(", scene Main, rig headset\n")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'.")
endif()
expect("wild-weave: 600 frames")
file(REMOVE_RECURSE "${WORK_DIR}")
