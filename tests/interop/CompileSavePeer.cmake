# Compiles the C# side of the save-format check with Mono's compiler. Run as a test (the
# fixture of the interop tests), so a machine without Mono fails here with the reason instead
# of skipping the check. -D SOURCE=... -D OUTPUT=...
find_program(MCS mcs)
find_program(MONO mono)
if(NOT MCS OR NOT MONO)
  message(FATAL_ERROR
    "Mono is missing (mcs: ${MCS}, mono: ${MONO}): the save format cannot be checked against the "
    ".NET binary formatter. Install it with scripts/install-deps.sh (Debian packages mono-mcs, mono-runtime).")
endif()
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${MCS} -nologo -optimize+ -warnaserror+ -out:${OUTPUT} ${SOURCE}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "mcs could not compile ${SOURCE}:\n${out}")
endif()
