# Runs kyshell on a script and compares what it prints with an expected transcript. The drawing is
# written as what the script changed (kyshell --changes), so set-up that every new drawing holds
# stays out of the transcripts.
#   -DKYSHELL=program -DSCRIPT=file -DEXPECTED=file [-DARGS=--json] [-DSTATUS=n] [-DACTUAL=file]
# A first line about the module ("kyshell: ...") is left out of the comparison, so host-only
# scripts compare alike with and without the module built. With KY_BLESS set in the environment
# (./do bless) a transcript that differs becomes the expected one; the exit status still counts.
execute_process(COMMAND ${KYSHELL} --changes ${ARGS} ${SCRIPT}
                OUTPUT_VARIABLE out RESULT_VARIABLE status ERROR_VARIABLE err)
set(module_line "")
if(out MATCHES "^(kyshell: [^\n]*)\n")
  set(module_line "${CMAKE_MATCH_1}\n")
  string(REGEX REPLACE "^kyshell: [^\n]*\n" "" out "${out}")
endif()
file(READ ${EXPECTED} expected)
if(DEFINED ACTUAL)
  file(WRITE ${ACTUAL} "${out}")
endif()
if(NOT out STREQUAL expected)
  if(DEFINED ENV{KY_BLESS})
    file(WRITE ${EXPECTED} "${out}")
    message("blessed ${EXPECTED}")
  else()
    execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${module_line}transcript of ${SCRIPT} differs from ${EXPECTED}:\n${difference}\n${err}")
  endif()
endif()
if(DEFINED STATUS AND NOT status EQUAL STATUS)
  message(FATAL_ERROR "kyshell ended with ${status}, expected ${STATUS}\n${err}")
endif()
