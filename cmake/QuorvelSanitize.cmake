# QUORVEL_SANITIZE builds everything, the JUCE modules included, with clang's sanitizers:
#   address  AddressSanitizer and UndefinedBehaviorSanitizer (the whole test suite)
#   thread   ThreadSanitizer (the threaded tests)
#   fuzzer   libFuzzer's coverage with AddressSanitizer and UndefinedBehaviorSanitizer (tests/fuzz)
set(QUORVEL_SANITIZE "" CACHE STRING "Sanitizers to build with: address, thread or fuzzer (clang only)")
set_property(CACHE QUORVEL_SANITIZE PROPERTY STRINGS "" address thread fuzzer)

if(QUORVEL_SANITIZE STREQUAL "")
    return()
elseif(QUORVEL_SANITIZE STREQUAL "address")
    set(quorvel_sanitizers address,undefined)
elseif(QUORVEL_SANITIZE STREQUAL "thread")
    set(quorvel_sanitizers thread)
elseif(QUORVEL_SANITIZE STREQUAL "fuzzer")
    set(quorvel_sanitizers address,undefined)
    add_compile_options(-fsanitize=fuzzer-no-link)
else()
    message(FATAL_ERROR "QUORVEL_SANITIZE must be address, thread or fuzzer, not '${QUORVEL_SANITIZE}'")
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVEL_SANITIZE needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14)")
endif()

# -O1 keeps sanitized runs fast enough for the soak and stress tests; frame pointers give full stacks;
# lld links the sanitized plug-in module in seconds where the default linker takes minutes.
add_compile_options(-fsanitize=${quorvel_sanitizers} -fno-omit-frame-pointer -O1)
add_link_options(-fsanitize=${quorvel_sanitizers} -fuse-ld=lld)

# The sanitized plug-in module takes the sanitizer runtime from the sanitized host that loads it.
cmake_language(DEFER CALL target_link_options TheQuorvel_VST3 PRIVATE -Wl,-z,undefs)
