# Each program's code includes only its own folder and common/, and
# common/ includes none of the programs: code two programs share lives in
# common/, not in one program for the other to reach into.
#
#   cmake -DROOT=<folder holding common/ and the program folders> -P program_includes.cmake
#
# Fails naming every include that crosses.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P program_includes.cmake")
endif()
set(programs ledger payables payroll)
set(crossing "")
foreach(folder common ${programs})
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(SORT sources)
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](ledger|payables|payroll)/")
    foreach(line ${includes})
      string(REGEX MATCH "[\"<](ledger|payables|payroll)/" found "${line}")
      if(NOT CMAKE_MATCH_1 STREQUAL folder)
        file(RELATIVE_PATH name "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND crossing "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(crossing)
  message(FATAL_ERROR "A program includes another program's code (or common/ a program's); "
                      "move what both use into common/:${crossing}")
endif()
