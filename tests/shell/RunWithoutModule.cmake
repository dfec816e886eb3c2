# kyshell copied where no module lies beside it or in ../lib says so first and runs host commands.
#   -DKYSHELL=program -DWORKDIR=dir
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/bin)
file(COPY ${KYSHELL} DESTINATION ${WORKDIR}/bin)
get_filename_component(name ${KYSHELL} NAME)
file(WRITE ${WORKDIR}/script.kys "POINT\n1,2\n_LINEARDIMENSION\n")
execute_process(COMMAND ${WORKDIR}/bin/${name} ${WORKDIR}/script.kys OUTPUT_VARIABLE out RESULT_VARIABLE status)
set(expected "kyshell: libKyDimCommands.so not found; running the host's commands only.
Command: POINT
Specify a point: 1,2
Command: _LINEARDIMENSION
Unknown command \"_LINEARDIMENSION\".
")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "unexpected output:\n${out}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "kyshell ended with ${status}, expected 1 (the last command failed)")
endif()
