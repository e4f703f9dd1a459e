# Runs the program with one command line and checks its exit status and output.
# -DPROGRAM=... -DARGS=a;b -DEXPECT_EXIT=zero|nonzero -DEXPECT_OUT=regex -DEXPECT_ERR=regex
execute_process(COMMAND ${PROGRAM} ${ARGS} TIMEOUT 60
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT_EXIT STREQUAL "zero" AND NOT status EQUAL 0)
    message(FATAL_ERROR "exit ${status}, expected 0\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(EXPECT_EXIT STREQUAL "nonzero" AND (status EQUAL 0 OR NOT status MATCHES "^[0-9]+$"))
    message(FATAL_ERROR "exit '${status}', expected a failure exit\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT out MATCHES "${EXPECT_OUT}")
    message(FATAL_ERROR "stdout does not match '${EXPECT_OUT}':\n${out}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_ERR}':\n${err}")
endif()
