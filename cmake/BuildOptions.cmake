# One build policy for every target of the project, carried by an interface
# target that each target links (cryptal_use_options): the warnings, warnings
# as errors with CRYPTAL_WERROR, and with CRYPTAL_SANITIZE AddressSanitizer
# and UBSan on compile and link. Nothing is set globally, so the libraries of
# the system and of GoogleTest are built and found as they are.
add_library(cryptal_options INTERFACE)
target_compile_options(cryptal_options INTERFACE
    -Wall -Wextra -Wpedantic -Wno-unused-parameter $<$<BOOL:${CRYPTAL_WERROR}>:-Werror>)
if(CRYPTAL_SANITIZE)
  target_compile_options(cryptal_options INTERFACE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cryptal_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build (CRYPTAL_FUZZ, with clang) gives every target libFuzzer's
# coverage, so the fuzzer sees the branches of the code it feeds.
if(CRYPTAL_FUZZ)
  target_compile_options(cryptal_options INTERFACE -fsanitize=fuzzer-no-link
      -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/sanitizer-ignore.txt)
endif()

# cryptal_use_options(<target>...): the project's policy for these targets.
function(cryptal_use_options)
  foreach(target IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE cryptal_options)
  endforeach()
endfunction()

# cryptal_headers_of(<name> <library>): an interface library that gives what
# compiling against <library> needs (the include folders, definitions and
# options of it and of everything it stands on) and none of its code. What is
# linked into a binary beside the one copy of <library> that the binary
# chooses (the game core's shared library, or the static layers) links this,
# so no binary is offered a second copy.
function(cryptal_headers_of name library)
  add_library(${name} INTERFACE)
  foreach(kind IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_${kind}
                 "$<TARGET_PROPERTY:${library},INTERFACE_${kind}>")
  endforeach()
endfunction()
