# Runs `quintara-tool analyse FILE --time 50` and checks its exit status and output.
# -DTOOL=... -DFILE=... -DEXPECT_EXIT=zero|nonzero -DEXPECT_OUT=regex -DEXPECT_ERR=regex
execute_process(COMMAND ${TOOL} analyse ${FILE} --time 50
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT_EXIT STREQUAL "zero" AND NOT status EQUAL 0)
    message(FATAL_ERROR "exit ${status}, expected 0\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(EXPECT_EXIT STREQUAL "nonzero" AND status EQUAL 0)
    message(FATAL_ERROR "exit 0, expected a failure\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT out MATCHES "${EXPECT_OUT}")
    message(FATAL_ERROR "stdout does not match '${EXPECT_OUT}':\n${out}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_ERR}':\n${err}")
endif()
