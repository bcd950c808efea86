# Installs the headers, the three libraries, a CMake package
# (find_package(KarvoBase CONFIG) -> KarvoBase::KarvoBase) and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS KarvoBase Base Memory_s EXPORT KarvoBaseTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/karvo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT KarvoBaseTargets NAMESPACE KarvoBase::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KarvoBase)

configure_package_config_file(cmake/KarvoBaseConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KarvoBaseConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KarvoBase)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KarvoBaseConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KarvoBaseConfig.cmake
              ${PROJECT_BINARY_DIR}/KarvoBaseConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KarvoBase)

# The pkg-config file names its prefix relative to its own folder, so the
# installed tree can be moved or installed with any --prefix.
file(RELATIVE_PATH KARVO_PC_PREFIX_FROM_PCDIR /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" KARVO_PC_PREFIX_FROM_PCDIR "${KARVO_PC_PREFIX_FROM_PCDIR}")
configure_file(cmake/KarvoBase.pc.in ${PROJECT_BINARY_DIR}/KarvoBase.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/KarvoBase.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
