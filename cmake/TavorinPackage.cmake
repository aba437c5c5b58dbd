# What makes find_package(Tavorin) work once the project is installed.

include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Tavorin")

install(TARGETS tavorin EXPORT TavorinTargets
    LIBRARY DESTINATION "${TAVORIN_INSTALL_DIR}"
    FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
)
install(EXPORT TavorinTargets NAMESPACE Tavorin:: DESTINATION "${package_dir}")
# Apart, so that only a host that asks for the component "Ipc" needs Thrift.
install(TARGETS tavorin_ipc EXPORT TavorinIpcTargets
    LIBRARY DESTINATION "${TAVORIN_INSTALL_DIR}"
    FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
)
install(EXPORT TavorinIpcTargets NAMESPACE Tavorin:: DESTINATION "${package_dir}")

write_basic_package_version_file(TavorinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/TavorinConfig.cmake "${PROJECT_BINARY_DIR}/TavorinConfigVersion.cmake" DESTINATION "${package_dir}")
