# Fails when a translation in the repository has fallen behind the sources:
# lupdate, run over the sources into a copy of each .ts file, must leave the
# copy as it is (no text added, changed or dropped), and every message must
# have a finished translation.
#   -DLUPDATE=<lupdate> -DSOURCE_LIST=<lupdate list file> -DTS_FILES=<a|b>
#   -DOPTIONS=<a|b> -DWORK_DIR=<dir>
string(REPLACE "|" ";" ts_files "${TS_FILES}")
string(REPLACE "|" ";" options "${OPTIONS}")
file(STRINGS ${SOURCE_LIST} sources)
if(NOT sources)
    message(FATAL_ERROR "no source files listed in ${SOURCE_LIST}")
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(ts IN LISTS ts_files)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(COMMAND ${LUPDATE} ${options} @${SOURCE_LIST} -ts ${copy}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${out}")
    endif()
    file(READ ${ts} committed)
    file(READ ${copy} updated)
    if(NOT committed STREQUAL updated)
        message(FATAL_ERROR "${name} does not match the sources (${out}). Run "
                            "`cmake --build build --target update_translations` and translate "
                            "the new texts.")
    endif()
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation( type=\"unfinished\")?>(</translation>)?"
           unfinished "${updated}")
    foreach(entry IN LISTS unfinished)
        if(entry MATCHES "unfinished|</translation>$")
            message(FATAL_ERROR "${name}: no finished translation for ${entry}")
        endif()
    endforeach()
    message(STATUS "${name}: up to date, every text translated")
endforeach()
