# Everything that the project links or runs while it builds. scripts/packages.txt names the Debian packages.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Xml Svg X11Extras LinguistTools)
find_package(Qt5WebKitWidgets 5.212 REQUIRED) # For the module "webkitview" alone.
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
# Its headers are included as <jsoncpp/json/...>, so that hosts need no include path for ours.
find_library(TAVORIN_JSONCPP_LIBRARY jsoncpp REQUIRED)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
find_program(OPENSSL_PROGRAM openssl REQUIRED) # For tools/write_config.py.

find_package(PkgConfig REQUIRED)
# Only its headers: the library loads cairo on first use (liteui/effects/Cairo.cpp). Tests link it.
pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl>=7.87)
pkg_check_modules(Thrift REQUIRED IMPORTED_TARGET thrift>=0.17)
# Makes the code of the services that the cloud module and the IPC tests speak.
find_program(THRIFT_COMPILER thrift REQUIRED)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(XcbComposite REQUIRED IMPORTED_TARGET xcb-composite)
# For the module of the plug-in "ruby" alone; its standard library is the system's.
pkg_check_modules(Ruby REQUIRED IMPORTED_TARGET ruby-3.1)

# The shared Crypto++ makes the loader look up some 29,000 symbols, which slows the start of every host by a fifth.
# From the archive we take only what we call, and keep it hidden from a host that has its own copy.
find_library(TAVORIN_CRYPTOPP_ARCHIVE libcrypto++.a HINTS ${CryptoPP_LIBRARY_DIRS})
if(TAVORIN_CRYPTOPP_ARCHIVE)
    set_target_properties(PkgConfig::CryptoPP PROPERTIES
        INTERFACE_LINK_LIBRARIES "${TAVORIN_CRYPTOPP_ARCHIVE}"
        INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libcrypto++.a"
    )
endif()

# tavorin_add_archive(<name> <library>)
# Makes Archive::<name>, lib<library>.a, for a library whose symbols stay inside ours: the linker takes only what we call,
# and a host with a copy of its own keeps it.
function(tavorin_add_archive name library)
    find_library(TAVORIN_${library}_ARCHIVE lib${library}.a REQUIRED)
    add_library(Archive::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(Archive::${name} PROPERTIES
        IMPORTED_LOCATION "${TAVORIN_${library}_ARCHIVE}"
        INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,lib${library}.a"
    )
endfunction()

# Each serves a path that a start never takes: the registry and web storage, the watchdog's count of X resources. As
# shared libraries, the loader would map and bind them in every process, and SQLite is linked with -z now: all 1,600 of
# its imports would be looked up at once. Nothing of theirs is in our interface, and only our copy of SQLite opens our
# files, as its locks require. (Debian's bzip2 archive is not position-independent: the library loads bzip2 on use.)
tavorin_add_archive(SQLite3 sqlite3)
tavorin_add_archive(XcbRes xcb-res)

if(TAVORIN_BUILD_TESTS)
    find_package(BZip2 REQUIRED) # For the program that makes patches.
    find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
    # Qt would put the build folder's path on every command line, and ccache could share nothing between checkouts.
    set_property(TARGET Qt5::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
    find_package(GTest CONFIG REQUIRED)
    find_package(benchmark REQUIRED)
    find_package(LibLZMA 5.4 REQUIRED)
    find_package(spdlog REQUIRED)
endif()
