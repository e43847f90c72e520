# Plays scripts through the game runner: its own cases, or an example script as a user starts it.
#   cmake -DRUNNER=<wild-weave> -DCASE=<case> -DWORK_DIR=<folder> -P Script.cmake
#   cmake -DRUNNER=<wild-weave> -DCASE=example -DEXAMPLE=<file> -DSOURCE_DIR=<checkout> -DWORK_DIR=<folder> -P Script.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(script "${WORK_DIR}/steps.play")
# The game starts in its menu: a new player accepts the terms and plays, from the runner's pad (on the
# headset nothing has the pad's focus at first: down to the terms' buttons, and to the landing's).
set(leave_menu "submit\nsubmit\n")
set(leave_menu_headset "down\ndown\nsubmit\ndown\nsubmit\n")

# Runs the runner with `args` in `dir`; sets rc, out and err. A new player: its own data folder.
function(run_runner dir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${WORK_DIR}/data" "${RUNNER}" ${ARGN}
                  WORKING_DIRECTORY "${dir}" INPUT_FILE /dev/null
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_status status)
  if(NOT rc EQUAL ${status})
    message(FATAL_ERROR "The runner exited with ${rc}, not ${status}.\n${out}\n${err}")
  endif()
endfunction()

function(expect text)
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected \"${text}\" in the runner's output:\n${out}\n${err}")
  endif()
endfunction()

function(expect_not text)
  string(FIND "${out}${err}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Did not expect \"${text}\" in the runner's output:\n${out}\n${err}")
  endif()
endfunction()

if(CASE STREQUAL "refused")
  # A line that cannot be read stops the script before the game starts: nothing plays.
  file(WRITE "${script}" "# fine so far\ntype make it bigger\nwait 3 minutes\njump\n")
  run_runner("${WORK_DIR}" --script "${script}")
  expect_status(2)
  expect("steps.play line 3: \"wait\" reads \"wait N frames\"")
  expect_not("wild-weave: platform")
  expect_not("you typed")
  # A file that is not there is refused too; --frames does not go with a script.
  run_runner("${WORK_DIR}" --script "${WORK_DIR}/none.play")
  expect_status(2)
  expect("--script: cannot read ")
  run_runner("${WORK_DIR}" --script "${script}" --frames 10)
  expect_status(2)
  expect("--script and --frames do not go together")
elseif(CASE STREQUAL "flat-screen-devices")
  # The headset's steps need the headset: refused with the line, before any step plays.
  file(WRITE "${script}" "type flibber\n\nlook at Floor\n")
  run_runner("${WORK_DIR}" --script "${script}")
  expect_status(2)
  expect("steps.play line 3: this step moves the headset's devices: play the script on the headset (-- -vrmode)")
  expect_not("you typed")
elseif(CASE STREQUAL "expectations")
  # Every outcome told is printed; an expect that did not happen fails the run, which still plays on.
  file(WRITE "${script}" "${leave_menu}wait 2 frames\ntype flibber wobble\nexpect Not Understood\nexpect you typed\ntype hello there\nexpect not understood\nexpect greeting\n")
  run_runner("${WORK_DIR}" --script "${script}")
  expect_status(1)
  expect("wild-weave: you typed \"flibber wobble\"\nwild-weave: not understood: no command of the game matches it\n")
  expect("wild-weave: expected \"Not Understood\": it happened\n")
  expect("wild-weave: expected \"you typed\": it happened\n")
  expect("wild-weave: script line 8: expected \"not understood\", and it did not happen\n")
  expect("wild-weave: expected \"greeting\": it happened\n")
  expect("wild-weave: script ${script} failed: 1 step did not happen or could not be done (4 expectations)\n")
  # The script goes on once the first close of the menu has faded.
  expect("wild-weave: 24 frames")
elseif(CASE STREQUAL "headset")
  # On the headset the devices move: the voice ring taken from its plinth and put on a finger, its
  # dialog answered as it opens, the head and a hand turned to the floor, a hand moved, pressed and
  # shaped; the run passes.
  file(WRITE "${script}" "${leave_menu_headset}wait 2 frames\nmove right along \"Ring Of Voice\" in 0.3 s\nhold right grab\nwait 0.1 s\n"
                         "move right along \"Left Ring Finger\" in 0.3 s\nwait 0.1 s\nrelease right grab\n"
                         "answer allow\nexpect pressed \"Allow\"\nlook at Floor\npoint left at Floor\n"
                         "move right along 0.3 1.4 0.6, 0.3 1.5 0.9 in 0.2 s\npress left teleport\nhold right interact\n"
                         "shape right fist\nwait 0.5 s\nrelease right interact\nshape right open\n")
  run_runner("${WORK_DIR}" --script "${script}" -- -vrmode)
  expect_status(0)
  expect("wild-weave: platform Oculus Loader")
  expect("wild-weave: your left hand points at \"Floor\"\n")
  expect("wild-weave: script ${script} played: 1 of 1 expectations met\n")
elseif(CASE STREQUAL "example")
  # As the README starts it: the arguments of its "# play: scripts/run-game.sh ..." line, from the
  # checkout, and the README shows that line.
  file(STRINGS "${EXAMPLE}" play REGEX "^# play: scripts/run-game.sh ")
  if(NOT play)
    message(FATAL_ERROR "${EXAMPLE} has no line \"# play: scripts/run-game.sh ARGS\".")
  endif()
  string(REGEX REPLACE "^# play: " "" command "${play}")
  file(READ "${SOURCE_DIR}/README.md" readme)
  string(FIND "${readme}" "    ${command}\n" shown)
  if(shown EQUAL -1)
    message(FATAL_ERROR "README.md does not show \"${command}\".")
  endif()
  string(REGEX REPLACE "^scripts/run-game.sh " "" args "${command}")
  separate_arguments(args UNIX_COMMAND "${args}")
  run_runner("${SOURCE_DIR}" ${args})
  expect_status(0)
  expect(" played: ")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'.")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
