# Writes the sample packet with qwkgen and packs every file of it into
# FALVOR.QWK with Shrink. Run by the build with -D QWKGEN=, SHRINK=, WORK=,
# OUTPUT=.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${QWKGEN} --sample ${WORK}/packet RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qwkgen could not write the sample packet")
endif()
file(GLOB files LIST_DIRECTORIES false ${WORK}/packet/*)
list(SORT files)
set(archive ${WORK}/FALVOR.QWK)
foreach(file ${files})
  execute_process(COMMAND ${SHRINK} ${archive} ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Shrink could not add ${file} to the sample packet")
  endif()
endforeach()
file(COPY_FILE ${archive} ${OUTPUT})
