# Runs the headless runner on the script for the reference shots and trace,
# then the Java host on the same script against the shared library: first
# with every asset from the archive (the full checks), then from the asset
# directory (to compare level 1's first frame). Fails on a non-zero exit of
# any run or on any JNI warning the JVM prints.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --device 1080x2340 --data ${WORK}/headless-data --assets ${ASSETS}
          --script ${SCRIPT} --shots ${WORK}/reference --trace ${WORK}/headless-trace.jsonl
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless reference run failed (${rc}):\n${out}\n${err}")
endif()

function(run_java_host what)
  execute_process(
    COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -cp ${CLASSES} com.partymakeover.javahost.JavaHost
            ${ARGN} --data ${WORK}/java-data-${what} --script ${SCRIPT} --reference ${WORK}/reference
            --out ${WORK}/frames-${what}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the Java host (${what}) failed (${rc}):\n${err}")
  endif()
  if(out MATCHES "WARNING" OR err MATCHES "WARNING")
    message(FATAL_ERROR "the JVM warned about the use of JNI:\n${err}")
  endif()
  string(REGEX MATCH "level 1's first frame \\([a-z]+\\): ([0-9.]+) ms" found "${out}")
  set(first_frame_${what} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

run_java_host(archive --archive ${ARCHIVE} --trace ${WORK}/headless-trace.jsonl)
run_java_host(directory --assets ${ASSETS})
file(SIZE ${ARCHIVE} archive_bytes)
# The ratio from hundredths of a millisecond (the host prints two decimals).
string(REPLACE "." "" archive_cs "${first_frame_archive}")
string(REPLACE "." "" directory_cs "${first_frame_directory}")
if(NOT archive_cs MATCHES "^[0-9]+$" OR NOT directory_cs MATCHES "^[0-9]+$" OR directory_cs EQUAL 0)
  message(FATAL_ERROR "level 1's first frame not timed: '${first_frame_archive}' and '${first_frame_directory}' ms")
endif()
math(EXPR ratio_cents "(${archive_cs} * 100 + ${directory_cs} / 2) / ${directory_cs}")
math(EXPR ratio_units "${ratio_cents} / 100")
math(EXPR ratio_rest "${ratio_cents} % 100")
if(ratio_rest LESS 10)
  set(ratio_rest "0${ratio_rest}")
endif()
message("archive: ${archive_bytes} bytes; level 1's first frame: ${first_frame_archive} ms from the archive, "
        "${first_frame_directory} ms from the directory (${ratio_units}.${ratio_rest}x)")
