# The engine's board is written with the compiler's vector extension, which GCC handles fully
# from version 12 and Clang from the versions tried (14 and later): stop at configure time with a
# clear message rather than with errors deep inside the engine.
set(tessarin_compiler "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12)
    message(FATAL_ERROR "Tessarin needs GCC 12 or later, or Clang 14 or later; found "
                        "${tessarin_compiler}. The engine uses the compiler's vector extension.")
  endif()
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(Clang|AppleClang)$")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    message(FATAL_ERROR "Tessarin needs GCC 12 or later, or Clang 14 or later; found "
                        "${tessarin_compiler}. The engine uses the compiler's vector extension.")
  endif()
else()
  message(FATAL_ERROR "Tessarin builds with GCC 12 or later, or Clang 14 or later; found "
                      "${tessarin_compiler}, which it does not support. The engine uses the "
                      "vector extension of those two compilers.")
endif()
