# What makes find_package(Tavorin) work once the project is installed.

include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Tavorin")

install(TARGETS tavorin EXPORT TavorinTargets
    LIBRARY DESTINATION "${TAVORIN_INSTALL_DIR}"
    FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
)
install(EXPORT TavorinTargets NAMESPACE Tavorin:: DESTINATION "${package_dir}")

write_basic_package_version_file(TavorinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/TavorinConfig.cmake "${PROJECT_BINARY_DIR}/TavorinConfigVersion.cmake" DESTINATION "${package_dir}")
