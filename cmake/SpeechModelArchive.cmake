# Builds the speech model archive the game ships: the folder "model" with the acoustic model, the
# pronunciation dictionary and the grammar as "grammar.jsgf", zipped. Run with cmake -P and
#   -DMODEL_DIR=<the installed model: an acoustic-model folder and one *.dict>
#   -DGRAMMAR=<JSGF file> -DSTAGING=<scratch folder> -DOUTPUT=<archive> -DZIP=<Info-ZIP's zip>
#   -DGRAMMAR_STEP=<the program that fits the grammar to the dictionary, game/speech/grammar-step>
#   [-DEXTRA_WORDS=<dictionary lines added to the model's dictionary>]
# (Info-ZIP rather than cmake -E tar: libzip refuses the data descriptors of the latter's archives.)
#
# The recogniser refuses a grammar with a word its dictionary lacks, and then hears nothing at all. So
# the alternatives that need a word the dictionary (with the extra words) lacks are left out of the
# grammar packed, and a warning names those words.
foreach(var MODEL_DIR GRAMMAR GRAMMAR_STEP STAGING OUTPUT ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SpeechModelArchive.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${GRAMMAR}")
  message(FATAL_ERROR "The speech grammar ${GRAMMAR} is missing")
endif()
file(GLOB dictionaries "${MODEL_DIR}/*.dict")
file(GLOB acoustic LIST_DIRECTORIES true "${MODEL_DIR}/*")
list(FILTER acoustic INCLUDE REGEX ".*")
set(acousticDir "")
foreach(candidate IN LISTS acoustic)
  if(IS_DIRECTORY "${candidate}" AND EXISTS "${candidate}/mdef")
    set(acousticDir "${candidate}")
  endif()
endforeach()
list(LENGTH dictionaries dictionaryCount)
if(acousticDir STREQUAL "" OR NOT dictionaryCount EQUAL 1)
  message(FATAL_ERROR "${MODEL_DIR} holds no acoustic model with one dictionary beside it")
endif()
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}/model")
file(COPY "${acousticDir}" DESTINATION "${STAGING}/model")
file(COPY ${dictionaries} DESTINATION "${STAGING}/model")
get_filename_component(dictionaryName "${dictionaries}" NAME)
set(dictionary "${STAGING}/model/${dictionaryName}")
if(DEFINED EXTRA_WORDS AND NOT EXTRA_WORDS STREQUAL "")
  file(READ "${EXTRA_WORDS}" extraWords)
  file(APPEND "${dictionary}" "${extraWords}")
endif()

execute_process(COMMAND "${GRAMMAR_STEP}" "${GRAMMAR}" "${dictionary}" "${STAGING}/model/grammar.jsgf"
                RESULT_VARIABLE result OUTPUT_VARIABLE missing ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Fitting the speech grammar to the dictionary failed: ${error}")
endif()
string(STRIP "${missing}" missing)
if(NOT missing STREQUAL "")
  string(REPLACE "\n" ", " missing "${missing}")
  message(WARNING "The pronunciation dictionary lacks these words of the speech grammar ${GRAMMAR}; "
                  "the alternatives with them are left out of the speech model: ${missing}")
endif()
get_filename_component(outputDir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outputDir}")
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${ZIP}" -q -X -r "${OUTPUT}" model
                WORKING_DIRECTORY "${STAGING}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Zipping the speech model failed: ${result}")
endif()
