# Each library of src/ is reached through an include root of its own in the build tree, which
# holds links to the headers it offers and nothing else. A target sees the headers of the
# libraries it links and of no others, so an include across a layer that the target does not
# link fails to compile instead of working by accident.
set(TESSARIN_INCLUDE_ROOTS "${PROJECT_BINARY_DIR}/include")

# tessarin_offer_headers(<target> <folder> [HEADERS <header>...] [PRIVATE])
# Gives <target> an include root holding <folder>/, a link to src/<folder>/ or, with HEADERS,
# a folder of links to only those headers of it. PRIVATE makes the root the target's own (the
# headers kept inside the folder); otherwise it goes to everything that links the target.
function(tessarin_offer_headers target folder)
  cmake_parse_arguments(ARG "PRIVATE" "" "HEADERS" ${ARGN})
  set(source "${PROJECT_SOURCE_DIR}/src/${folder}")
  if(ARG_PRIVATE)
    set(root "${TESSARIN_INCLUDE_ROOTS}/${target}.private")
    set(scope PRIVATE)
  else()
    set(root "${TESSARIN_INCLUDE_ROOTS}/${target}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    else()
      set(scope PUBLIC)
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")  # links left by an earlier configure
  if(ARG_HEADERS)
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS ARG_HEADERS)
      file(CREATE_LINK "${source}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${source}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
