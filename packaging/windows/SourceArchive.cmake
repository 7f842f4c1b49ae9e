# The complete source of the program as built: the committed tree of the checkout,
# made with git archive. Run as a script:
#   cmake -DSOURCE=<checkout> -DOUTPUT=<file.tar.gz> -DPREFIX=<folder name> -P SourceArchive.cmake
execute_process(COMMAND git -C ${SOURCE} rev-parse --verify HEAD
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The Windows packages carry the program's source, made with git "
                        "archive: ${SOURCE} must be a git checkout")
endif()
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND git -C ${SOURCE} archive --format=tar.gz --prefix=${PREFIX}/
                        --output=${OUTPUT}.part HEAD
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "git archive failed (${status})")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
