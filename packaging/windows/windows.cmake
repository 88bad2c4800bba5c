# The Windows program folder and its installer. Included by the top-level CMakeLists.txt (not
# added as a subdirectory) so that its CPack settings reach include(CPack) and the runtime's
# location reaches the tests, which run under Wine with it.
#
# kelvo.exe sits at the top of the folder with everything it loads beside it: the Qt libraries,
# the plugins Qt looks for below the executable's folder, the MinGW runtime, and resources\ and
# help\. So the installed folder, the zip and the build's install tree all run as they are.

# The icon and version details of kelvo.exe.
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kelvo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/kelvo.rc @ONLY)
target_sources(kelvo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated/kelvo.rc)

foreach(qt_library Qt6::Core Qt6::Gui Qt6::Widgets)
  install(FILES $<TARGET_FILE:${qt_library}> DESTINATION .)
endforeach()
# The Windows platform itself, the native look of the preferences window, and JPEG for the tab
# icons (PNG is built into Qt's GUI library).
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES $<TARGET_FILE:Qt6::QJpegPlugin> DESTINATION imageformats)

# The C++ runtime of the cross compiler, which the Qt libraries need as much as kelvo.exe.
set(KELVO_MINGW_RUNTIME)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The cross compiler does not know where ${dll} is")
  endif()
  get_filename_component(dll_path "${dll_path}" REALPATH)
  list(APPEND KELVO_MINGW_RUNTIME "${dll_path}")
endforeach()
install(FILES ${KELVO_MINGW_RUNTIME} DESTINATION .)

# CMake takes the strip program of the build machine when the compiler's name does not end in
# g++; that one does not know Windows executables.
find_program(KELVO_MINGW_STRIP x86_64-w64-mingw32-strip)
if(KELVO_MINGW_STRIP)
  set(CMAKE_STRIP "${KELVO_MINGW_STRIP}" CACHE FILEPATH "" FORCE)
endif()

# ---- Installer: NSIS, per user, with a Start-menu entry and an uninstaller ----------------------
# Our own template (NSIS.template.in beside this file): the stock one installs for all users.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_PACKAGE_FILE_NAME "kelvo-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kelvo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kelvo)
set(CPACK_NSIS_PACKAGE_NAME Kelvo)
set(CPACK_NSIS_DISPLAY_NAME Kelvo)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_ICON_FILE ${CMAKE_CURRENT_LIST_DIR}/kelvo.ico)
