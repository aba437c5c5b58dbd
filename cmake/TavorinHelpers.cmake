# The calls that the folders' CMakeLists.txt files are made of.

include(GoogleTest)

# The program folder: runnable in the build tree, and the same again once installed.
set(TAVORIN_STAGE_DIR "${PROJECT_BINARY_DIR}/stage/suite6")
set(TAVORIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/tavorin/suite6")

set(TAVORIN_PRECOMPILED_HEADERS
    <algorithm> <chrono> <filesystem> <functional> <memory> <mutex> <optional> <span> <string> <vector>
    <QApplication> <QDir> <QHash> <QPointer> <QTimer> <QVariant> <QWidget>
)

# tavorin_add_sources(<file>... [LINK <library>...])
# Adds a folder's files to the library. Headers are installed unless their names end in _p.h.
function(tavorin_add_sources)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LINK")
    set(public_headers ${arg_UNPARSED_ARGUMENTS})
    list(FILTER public_headers INCLUDE REGEX "\\.h$")
    list(FILTER public_headers EXCLUDE REGEX "_p\\.h$")

    target_sources(tavorin PRIVATE ${arg_UNPARSED_ARGUMENTS})
    target_sources(tavorin PUBLIC FILE_SET HEADERS FILES ${public_headers})
    target_link_libraries(tavorin PRIVATE ${arg_LINK})
endfunction()

# tavorin_add_module(<name> <file>... [LINK <library>...] [SHIPPED_PLUGIN | SHIPPED_IN <plug-in> | OUTPUT_DIR <folder>])
# Builds <name>.so, to be loaded at run time. It goes into the program folder, as a shipped plug-in into addons/<name>
# there (or addons/<plug-in>, for a module named otherwise than its plug-in), and is installed, unless it is given a
# folder of its own: that is for sample plug-ins and the modules of tests.
function(tavorin_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHIPPED_PLUGIN" "OUTPUT_DIR;SHIPPED_IN" "LINK")
    add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:tavorin,INTERFACE_INCLUDE_DIRECTORIES>)
    set_target_properties(${name} PROPERTIES PREFIX "" INSTALL_RPATH "$ORIGIN")

    set(subfolder "")
    if(arg_SHIPPED_PLUGIN AND NOT arg_SHIPPED_IN)
        set(arg_SHIPPED_IN "${name}")
    endif()
    if(arg_SHIPPED_IN)
        set(subfolder "/addons/${arg_SHIPPED_IN}")
        set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/../..")
    endif()
    if(NOT arg_OUTPUT_DIR)
        set(arg_OUTPUT_DIR "${TAVORIN_STAGE_DIR}${subfolder}")
        install(TARGETS ${name} LIBRARY DESTINATION "${TAVORIN_INSTALL_DIR}${subfolder}")
        add_dependencies(stage ${name})
    endif()
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${arg_OUTPUT_DIR}")
endfunction()

# tavorin_add_thrift_library(<target> <file>.thrift SERVICES <service>... [WITH_TYPES] [SOURCES <file>...])
# A static library of what the Thrift compiler makes of <file>.thrift, with asynchronous ("cob") clients and
# processors: one source for each service, and one for the types when the file declares any. Generated code keeps the
# compiler's warnings to itself.
function(tavorin_add_thrift_library target thrift_file)
    cmake_parse_arguments(PARSE_ARGV 2 arg "WITH_TYPES" "" "SERVICES;SOURCES")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/gen-cpp")
    get_filename_component(stem "${thrift_file}" NAME_WE)
    set(sources "")
    set(headers "${generated}/${stem}_types.h")
    foreach(service IN LISTS arg_SERVICES)
        list(APPEND sources "${generated}/${service}.cpp")
        list(APPEND headers "${generated}/${service}.h")
    endforeach()
    if(arg_WITH_TYPES)
        list(APPEND sources "${generated}/${stem}_types.cpp")
    endif()
    add_custom_command(
        OUTPUT ${sources} ${headers}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${generated}"
        COMMAND "${THRIFT_COMPILER}" --gen cpp:cob_style,no_skeleton -out "${generated}"
                "${CMAKE_CURRENT_SOURCE_DIR}/${thrift_file}"
        DEPENDS "${thrift_file}"
        COMMENT "Generating the code of ${thrift_file}"
        VERBATIM
    )
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
    add_library(${target} STATIC ${sources} ${arg_SOURCES})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${target} PUBLIC "${generated}" "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC Tavorin::Ipc)
endfunction()

# tavorin_stage(<target> DESTINATION <folder> FILES <file>...)
# Puts files below a folder of the program folder, staged and installed. A relative name keeps its subfolders; of an
# absolute one, which is how generated files are given, only the file name counts.
function(tavorin_stage target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "FILES")
    foreach(file IN LISTS arg_FILES)
        set(name "${file}")
        if(IS_ABSOLUTE "${file}")
            cmake_path(GET file FILENAME name)
        endif()
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(SET name NORMALIZE "${arg_DESTINATION}/${name}")
        cmake_path(GET name PARENT_PATH folder)

        add_custom_command(
            OUTPUT "${TAVORIN_STAGE_DIR}/${name}"
            COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${TAVORIN_STAGE_DIR}/${name}"
            DEPENDS "${file}"
            COMMENT "Staging ${name}"
            VERBATIM
        )
        list(APPEND staged "${TAVORIN_STAGE_DIR}/${name}")
        install(FILES "${file}" DESTINATION "${TAVORIN_INSTALL_DIR}/${folder}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${staged})
    add_dependencies(stage ${target})
endfunction()

# tavorin_compile_rcc(<output> PREFIX <resource folder> FILES <file>... [GENERATED <name>...])
# Compiles files into a binary .rcc file or, if the output ends in .cpp, into source code. Each keeps its name relative
# to the current source folder, or for generated files the current build folder.
function(tavorin_compile_rcc output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "FILES;GENERATED")
    list(TRANSFORM arg_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
    list(TRANSFORM arg_GENERATED PREPEND "${CMAKE_CURRENT_BINARY_DIR}/" OUTPUT_VARIABLE generated)
    set(names ${arg_FILES} ${arg_GENERATED})
    set(paths ${sources} ${generated})
    foreach(name path IN ZIP_LISTS names paths)
        string(APPEND entries "<file alias=\"${name}\">${path}</file>")
    endforeach()
    file(CONFIGURE OUTPUT "${output}.qrc" CONTENT "<RCC><qresource prefix=\"${arg_PREFIX}\">${entries}</qresource></RCC>")

    cmake_path(GET output STEM name)
    set(form --binary)
    if(output MATCHES "\\.cpp$")
        set(form --name ${name})
    endif()
    add_custom_command(
        OUTPUT "${output}"
        COMMAND Qt5::rcc ${form} --no-compress "${output}.qrc" --output "${output}"
        DEPENDS "${output}.qrc" ${paths}
        VERBATIM
    )
endfunction()

# tavorin_add_translations(<target> <language>/<module>.ts... [OUTPUT_DIR <folder>])
# Compiles each source, whose folder names its language, to <language>/<module>.qm. They go into mui/ of the program
# folder and are installed, unless they are given a folder of their own.
function(tavorin_add_translations target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_DIR" "")
    set(root "${TAVORIN_STAGE_DIR}/mui")
    if(arg_OUTPUT_DIR)
        set(root "${arg_OUTPUT_DIR}")
    endif()

    foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH source)
        cmake_path(GET source STEM LAST_ONLY module)
        cmake_path(GET source PARENT_PATH language)
        cmake_path(GET language FILENAME language)
        set(qm_file "${root}/${language}/${module}.qm")

        add_custom_command(
            OUTPUT "${qm_file}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${root}/${language}"
            COMMAND Qt5::lrelease -silent "${source}" -qm "${qm_file}"
            DEPENDS "${source}"
            COMMENT "Compiling ${language}/${module}.qm"
            VERBATIM
        )
        list(APPEND qm_files "${qm_file}")
        if(NOT arg_OUTPUT_DIR)
            install(FILES "${qm_file}" DESTINATION "${TAVORIN_INSTALL_DIR}/mui/${language}")
        endif()
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${qm_files})
    add_dependencies(stage ${target})
endfunction()

# A sanitizer's report fails the test also when it comes from a process that the test started, which shares its
# standard error: the test itself sees only that process's exit code, if it looks at it at all.
set(TAVORIN_TEST_PROPERTIES "")
if(TAVORIN_SANITIZERS)
    set(TAVORIN_TEST_PROPERTIES
        PROPERTIES FAIL_REGULAR_EXPRESSION "(ERROR|WARNING): [A-Za-z]+Sanitizer|: runtime error: "
    )
endif()

# tavorin_add_tests(<name> <file>... [LINK <library>...] [DEPENDS <target>...])
# Builds <name>_tests and gives each of its cases to CTest as <name>.<Suite>.<Case>.
function(tavorin_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;DEPENDS")
    add_executable(${name}_tests ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}_tests PRIVATE tavorin_test_main ${arg_LINK})
    target_precompile_headers(${name}_tests REUSE_FROM tavorin_test_support)
    tavorin_compile_as_test(${name}_tests)
    add_dependencies(${name}_tests stage ${arg_DEPENDS})
    gtest_discover_tests(${name}_tests
        TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        ${TAVORIN_TEST_PROPERTIES}
    )
endfunction()

# Test code runs once and is compiled often, so it is not optimised. All of it shares one precompiled header, which
# needs the same flags throughout.
function(tavorin_compile_as_test target)
    target_compile_options(${target} PRIVATE -O0 -fPIC)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
endfunction()

# tavorin_add_fuzzer(<name> <file>... [LINK <library>...] [DEPENDS <target>...])
# Builds a fuzz target (see tests/fuzz/FuzzTarget.h) into the tests fuzz_<name>, which replay its kept inputs and
# damaged seeds, and with TAVORIN_BUILD_FUZZERS into <name>_fuzzer, which scripts/fuzz runs.
function(tavorin_add_fuzzer name)
    tavorin_add_tests(fuzz_${name} Replay.cpp ${ARGN})
    target_compile_definitions(fuzz_${name}_tests PRIVATE TAVORIN_FUZZ_TARGET="${name}")
    if(TAVORIN_BUILD_FUZZERS)
        cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;DEPENDS")
        add_executable(${name}_fuzzer FuzzerMain.cpp ${arg_UNPARSED_ARGUMENTS})
        target_link_libraries(${name}_fuzzer PRIVATE tavorin_test_support ${arg_LINK} ${TAVORIN_LIBFUZZER})
        add_dependencies(${name}_fuzzer tavorin ${arg_DEPENDS})
    endif()
endfunction()

# tavorin_add_benchmark(<name> <file>... [LINK <library>...] [DEPENDS <target>...])
# Builds <name>_benchmark, which scripts/bench finds and runs.
function(tavorin_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;DEPENDS")
    add_executable(${name}_benchmark ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}_benchmark PRIVATE tavorin_benchmark_main ${arg_LINK})
    set_target_properties(${name}_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/benchmarks")
    add_dependencies(${name}_benchmark stage ${arg_DEPENDS})
endfunction()

# The whole program folder: the library, its modules and its resources.
add_custom_target(stage ALL)
