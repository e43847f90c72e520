# Read by CTest after the discovered tests of this folder.
set_tests_properties("VoiceCaptureTest.NothingIsCapturedBeforeConsentThenTheSpokenSentenceReachesTheSpeechWorker"
  PROPERTIES RUN_SERIAL TRUE)
