# Runs FUZZER for SECONDS on a scratch corpus (new inputs go there) and the committed SEEDS.
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${FUZZER} ${SCRATCH} ${SEEDS} -max_total_time=${SECONDS} -print_final_stats=1
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a crash (exit ${result}); the input is in the working folder")
endif()
