# Runs one fuzz target for $ENV{VORN_FUZZ_SECONDS} seconds (20 when unset) and
# prints one line with how many inputs it ran; fails with the target's whole
# output when it found something. Given: NAME, FUZZER, DICT, FINDINGS (the
# prefix of what it finds), CORPUS (folders split by "|"; new inputs go to the first).
set(seconds 20)
if(DEFINED ENV{VORN_FUZZ_SECONDS})
  set(seconds $ENV{VORN_FUZZ_SECONDS})
endif()
string(REPLACE "|" ";" corpus "${CORPUS}")
execute_process(COMMAND ${FUZZER} -max_total_time=${seconds} -timeout=10 -print_final_stats=1
                        -dict=${DICT} -artifact_prefix=${FINDINGS} ${corpus}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCH "Done ([0-9]+) runs in ([0-9]+) second" done "${out}")
if(NOT status EQUAL 0 OR NOT done)
  message(FATAL_ERROR "fuzz ${NAME} failed (status ${status}); its findings start with ${FINDINGS}\n${out}")
endif()
message(STATUS "fuzz ${NAME}: ${CMAKE_MATCH_1} runs in ${CMAKE_MATCH_2} s, nothing found")
