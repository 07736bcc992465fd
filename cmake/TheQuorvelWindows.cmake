# Windows-only parts of the plug-in build: the image libraries that Debian's JUCE expects from the system,
# and the module's version resource, which JUCE's CMake does not give a VST3.

# Static copies only, so that the module imports nothing but Windows system DLLs.
find_path(QUORVEL_PNG_INCLUDE_DIR png.h REQUIRED)
find_library(QUORVEL_PNG_LIBRARY NAMES libpng16.a REQUIRED)
find_path(QUORVEL_JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(QUORVEL_JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
find_library(QUORVEL_ZLIB_LIBRARY NAMES libz.a REQUIRED)

# windows-include holds a jpeglib.h in front of libjpeg's own, for JUCE's JPEG loader with MinGW.
target_include_directories(TheQuorvel SYSTEM PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/windows-include
    ${QUORVEL_PNG_INCLUDE_DIR}
    ${QUORVEL_JPEG_INCLUDE_DIR})
target_link_libraries(TheQuorvel PRIVATE
    ${QUORVEL_PNG_LIBRARY}
    ${QUORVEL_JPEG_LIBRARY}
    ${QUORVEL_ZLIB_LIBRARY})

# JUCE 7.0.5 has no DirectWrite text with MinGW and falls back to GDI text; saying so keeps the build quiet.
target_compile_definitions(TheQuorvel PRIVATE JUCE_USE_DIRECTWRITE=0)

# The release module carries no symbol table; that halves its size.
target_link_options(TheQuorvel_VST3 PRIVATE $<$<CONFIG:Release>:-s>)

get_target_property(quorvel_company TheQuorvel JUCE_COMPANY_NAME)
get_target_property(quorvel_plugin_name TheQuorvel JUCE_PLUGIN_NAME)
get_target_property(quorvel_version TheQuorvel JUCE_VERSION)
string(REPLACE "." "," quorvel_version_words "${quorvel_version}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/VersionInfo.rc @ONLY)
target_sources(TheQuorvel_VST3 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/VersionInfo.rc)

option(QUORVEL_BUILD_MODULE_HOST "Also build the VST3 host program that checks the module under Wine" OFF)

if(QUORVEL_BUILD_MODULE_HOST)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/modulehost ${CMAKE_BINARY_DIR}/modulehost)
endif()
