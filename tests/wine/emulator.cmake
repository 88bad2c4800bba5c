# Windows test programs run under Wine on the build machine: CTest puts wine-run (made from
# wine-run.in) in front of every test program. It gives Wine the Qt libraries and the MinGW
# runtime on the DLL search path and a Wine prefix of this build tree.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()
find_program(KELVO_WINE wine)
if(NOT KELVO_WINE)
  message(STATUS "wine not found: the Windows tests can be built but not run here")
  return()
endif()

get_target_property(qt_core_dll Qt6::Core LOCATION)
get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
set(wine_path_dirs "${qt_bin_dir}")
foreach(dll IN LISTS KELVO_MINGW_RUNTIME)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND wine_path_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES wine_path_dirs)
# Wine's drive Z: is the root of the file system.
set(KELVO_WINE_PATH)
foreach(dir IN LISTS wine_path_dirs)
  list(APPEND KELVO_WINE_PATH "Z:${dir}")
endforeach()
string(REPLACE ";" "\\;" KELVO_WINE_PATH "${KELVO_WINE_PATH}")
set(KELVO_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "Wine prefix the Windows tests run in")

# Qt's offscreen platform on Windows reads its fonts from one folder, with no aliases. The folder
# holds the faces the Linux tests get through fontconfig: DejaVu, and the URW faces that stand in
# for the Windows core fonts with the same metrics (the tests name the aliases, see test_support),
# and one serif with room between its lines.
set(KELVO_TEST_FONTS "${CMAKE_BINARY_DIR}/test-fonts")
file(MAKE_DIRECTORY "${KELVO_TEST_FONTS}")
file(GLOB test_font_files /usr/share/fonts/truetype/dejavu/*.ttf
  /usr/share/fonts/opentype/urw-base35/NimbusRoman-*.otf
  /usr/share/fonts/opentype/urw-base35/NimbusSans-*.otf
  /usr/share/fonts/opentype/urw-base35/NimbusMonoPS-*.otf
  /usr/share/fonts/opentype/urw-base35/C059-*.otf)
if(NOT test_font_files)
  message(WARNING "no DejaVu or URW fonts in /usr/share/fonts: the Windows layout tests will measure other faces")
endif()
foreach(font IN LISTS test_font_files)
  get_filename_component(name "${font}" NAME)
  file(CREATE_LINK "${font}" "${KELVO_TEST_FONTS}/${name}" SYMBOLIC)
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
