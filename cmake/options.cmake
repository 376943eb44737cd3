# tessarin_options: the language level, warnings, -Werror and the sanitizers, as one INTERFACE
# target that every target of the project links, so that nothing outside the project (a test
# framework found on the system, say) is built with them by accident.
add_library(tessarin_options INTERFACE)
target_compile_features(tessarin_options INTERFACE cxx_std_20)
target_compile_options(tessarin_options INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                       -Wold-style-cast)
# Clang's -Wconversion takes in -Wsign-conversion, which every grid cell read (a std::array
# indexed by an int row and column) would set off; it is turned off for every compiler, since
# clang-tidy reads GCC's compile commands with Clang's meaning, and tessarin_sign_checks turns
# it on where it is not noise.
target_compile_options(tessarin_options INTERFACE -Wno-sign-conversion)
# GCC 12 reports a false -Wrestrict inside std::string appends at -O2 (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tessarin_options INTERFACE -Wno-restrict)
endif()
if(TESSARIN_WERROR)
  target_compile_options(tessarin_options INTERFACE -Werror)
endif()
if(TESSARIN_SANITIZE)
  target_compile_options(tessarin_options INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(tessarin_options INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer, in a build of its own (it cannot be combined with AddressSanitizer), for the
# tools' threads.
if(TESSARIN_SANITIZE_THREADS)
  target_compile_options(tessarin_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tessarin_options INTERFACE -fsanitize=thread)
endif()
# The fuzz build carries the coverage instrumentation and both sanitizers in every target; the
# fuzz targets add the fuzzer's own main when they link.
if(TESSARIN_FUZZ)
  target_compile_options(tessarin_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=all)
  target_link_options(tessarin_options INTERFACE -fsanitize=address,undefined)
endif()

# tessarin_sign_checks: -Wsign-conversion for the targets whose code keeps to unsigned indexes,
# linked after tessarin_options so that it comes after Clang's -Wno-sign-conversion.
add_library(tessarin_sign_checks INTERFACE)
target_compile_options(tessarin_sign_checks INTERFACE -Wsign-conversion)
