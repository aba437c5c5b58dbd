# How everything in the project is compiled and linked.

include(CheckLinkerFlag)
include(GNUInstallDirs)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_AUTOMOC ON)

add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Wsuggest-override)
# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 sees overlapping copies in plain std::string concatenation (its bug 105329).
    add_compile_options(-Wno-restrict)
endif()

add_compile_definitions(
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
    QT_NO_CAST_TO_ASCII
    QT_NO_KEYWORDS
    QT_RESTRICTED_CAST_FROM_ASCII
)

check_linker_flag(CXX -fuse-ld=lld TAVORIN_HAVE_LLD)
if(TAVORIN_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()
add_link_options(LINKER:--as-needed)

if(TAVORIN_SANITIZERS)
    add_compile_options(-fsanitize=${TAVORIN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TAVORIN_SANITIZERS})
    if(TAVORIN_SANITIZERS MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Crypto++'s headers publish their singletons with fences, which ThreadSanitizer does not model. It is told
        # nothing of them, so it can only report too much there, never miss a race of ours.
        add_compile_options(-Wno-tsan)
    endif()
endif()

if(TAVORIN_SANITIZERS MATCHES "address")
    set(suppressions "${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
    file(READ "${suppressions}" TAVORIN_LEAK_SUPPRESSIONS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${suppressions}")
    configure_file(cmake/SanitizerDefaults.cpp.in SanitizerDefaults.cpp @ONLY)
    add_library(tavorin_sanitizer_defaults OBJECT "${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp")
    set_target_properties(tavorin_sanitizer_defaults PROPERTIES AUTOMOC OFF)
    # Only two functions that answer texts: also a program built without the sanitizers may link them.
    target_compile_options(tavorin_sanitizer_defaults PRIVATE -fno-sanitize=all)
    list(APPEND TAVORIN_PROGRAM_PARTS tavorin_sanitizer_defaults)
endif()

if(TAVORIN_SANITIZERS MATCHES "thread")
    # Not only the tests: a program that they start, such as the cloud client, uses Qt's threads just as much. An
    # object rather than a member of an archive: it must be linked although Qt defines the same functions.
    add_library(tavorin_qt_for_tsan OBJECT tests/support/QtForTsan.cpp)
    set_target_properties(tavorin_qt_for_tsan PROPERTIES AUTOMOC OFF)
    target_link_libraries(tavorin_qt_for_tsan PRIVATE Qt5::Core)
    target_compile_options(tavorin_qt_for_tsan PRIVATE -fno-sanitize=thread)
    list(APPEND TAVORIN_PROGRAM_PARTS tavorin_qt_for_tsan)
endif()

# Linked into every program of the project. A library's interface names them too, but only for the build: a host
# outside the tree has settings of its own.
foreach(part IN LISTS TAVORIN_PROGRAM_PARTS)
    link_libraries("$<BUILD_INTERFACE:$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${part}>>")
endforeach()

if(TAVORIN_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
    # The variant without a main(): ours sets up the sandbox first.
    execute_process(
        COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a
        OUTPUT_VARIABLE TAVORIN_LIBFUZZER OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY
    )
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # These settings let ccache work with precompiled headers, and share its results between checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM}
    )
endif()
