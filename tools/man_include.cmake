# Writes the include file of a manual page for help2man: the sections written by hand, and for
# vl-cli every command's own --help, so that the page lists each command's options as the
# program itself does.
#
#   cmake -DPROGRAM=... -DSECTIONS=file.h2m -DCOMMANDS=import,export,... -DOUTPUT=... -P man_include.cmake
file(READ ${SECTIONS} text)
string(REPLACE "," ";" COMMANDS "${COMMANDS}")
if(COMMANDS)
    string(APPEND text "\n[COMMANDS]\n")
    foreach(command ${COMMANDS})
        execute_process(COMMAND ${PROGRAM} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${PROGRAM} ${command} --help failed (${result})")
        endif()
        # As roff reads it: backslashes escaped, no line that starts like a request.
        string(REPLACE "\\" "\\e" help "${help}")
        string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
        string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
    endforeach()
endif()
file(WRITE ${OUTPUT} "${text}")
