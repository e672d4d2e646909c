# Fails when a file under src/ includes a folder to its right in the order of
# the game's folders, console <- line <- timetable <- movements <- commands <-
# shift. platform/ stands beside them and includes only console/ and itself;
# logbook/ too, and includes only console/, line/ and itself; so does bot/,
# which reads the screen and types keys.
# main.cpp may include anything; so may tests/, fuzz/ and tools/.
# Run as `cmake -DSRC=<src> -P layers.cmake`.
get_filename_component(SRC "${SRC}" ABSOLUTE)
set(order console line timetable movements commands shift)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
set(unplaced "")
foreach(file ${files})
  if(file STREQUAL "main.cpp")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder ${file})
  list(FIND order ${folder} rank)
  if(folder STREQUAL "platform")
    set(allowed console platform)
  elseif(folder STREQUAL "logbook")
    set(allowed console line logbook)
  elseif(folder STREQUAL "bot")
    set(allowed console line bot)
  elseif(rank LESS 0)
    list(APPEND unplaced ${folder})
    continue()
  else()
    math(EXPR last "${rank} + 1")
    list(SUBLIST order 0 ${last} allowed)
  endif()
  file(STRINGS ${SRC}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" included "${line}")
    list(FIND allowed ${included} found)
    if(found LESS 0)
      string(APPEND faults "\n  src/${file} includes ${included}/")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES unplaced)
foreach(folder ${unplaced})
  string(APPEND faults "\n  src/${folder}/ has no place in the order in cmake/layers.cmake")
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the order of the folders:${faults}")
endif()
