# Runs the headless runner on the script for the reference shots, then the
# Java host on the same script against the shared library. Fails on a
# non-zero exit of either or on any JNI warning the JVM prints.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --device 1080x2340 --data ${WORK}/headless-data --assets ${ASSETS}
          --script ${SCRIPT} --shots ${WORK}/reference
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless reference run failed (${rc}):\n${out}\n${err}")
endif()
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -cp ${CLASSES} com.partymakeover.javahost.JavaHost
          --assets ${ASSETS} --data ${WORK}/java-data --script ${SCRIPT} --reference ${WORK}/reference
          --out ${WORK}/frames
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Java host failed (${rc}):\n${err}")
endif()
if(out MATCHES "WARNING" OR err MATCHES "WARNING")
  message(FATAL_ERROR "the JVM warned about the use of JNI:\n${err}")
endif()
