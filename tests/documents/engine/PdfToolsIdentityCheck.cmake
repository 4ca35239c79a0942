# The PDF tools module's identity as the build writes it
# (src/documents/pdftools/Identity.cmake): another interface header or
# another build (compiler, build type, options such as the sanitizers') gives
# another identity; the same ones give the same identity, and the header is
# then not written again (nothing is compiled again for nothing).
#   cmake -DSCRIPT=.../Identity.cmake -DWORK=<a folder> -P PdfToolsIdentityCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/PdfTools.h" "struct Table { int (*pageCount)(); };\n")

function(identity_of traits out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/PdfToolsIdentity.h
                          -DHEADERS=${WORK}/PdfTools.h "-DTRAITS=${traits}" -P ${SCRIPT}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the identity script failed")
  endif()
  file(STRINGS "${WORK}/PdfToolsIdentity.h" line REGEX "define VELMORA_PDFTOOLS_IDENTITY ")
  string(REGEX MATCH "[0-9a-f]+\"$" hash "${line}")
  string(LENGTH "${hash}" length)
  if(NOT length EQUAL 65)
    message(FATAL_ERROR "no identity in: ${line}")
  endif()
  set(${out} "${hash}" PARENT_SCOPE)
endfunction()

set(plain "GNU 12.2.0, RelWithDebInfo, -O2 -g")
identity_of("${plain}" first)
file(TIMESTAMP "${WORK}/PdfToolsIdentity.h" written "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
identity_of("${plain}" again)
file(TIMESTAMP "${WORK}/PdfToolsIdentity.h" rewritten "%s")
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same build gave two identities")
endif()
if(NOT written STREQUAL rewritten)
  message(FATAL_ERROR "the same identity was written again")
endif()

identity_of("GNU 12.2.0, RelWithDebInfo, -O2 -g -fsanitize=address,undefined" sanitized)
identity_of("GNU 13.1.0, RelWithDebInfo, -O2 -g" compiler)
identity_of("GNU 12.2.0, Debug, -O2 -g" buildType)
file(WRITE "${WORK}/PdfTools.h" "struct Table { bool (*canSign)(); int (*pageCount)(); };\n")
identity_of("${plain}" header)
foreach(other sanitized compiler buildType header)
  if("${${other}}" STREQUAL "${first}")
    message(FATAL_ERROR "another ${other} gave the same identity")
  endif()
endforeach()
message(STATUS "every build has its own identity")
