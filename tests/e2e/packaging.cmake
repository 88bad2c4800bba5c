# End-to-end tests of the packaging area: kelvo_add_e2e(<name> <script>)
kelvo_add_e2e(e2e_packaging_flags test_packaging_flags.sh)
kelvo_add_e2e(e2e_packaging_display test_packaging_display.sh)
kelvo_add_e2e(e2e_packaging_install test_packaging_install.sh)
kelvo_add_e2e(e2e_packaging_deb test_packaging_deb.sh)
foreach(test e2e_packaging_flags e2e_packaging_display e2e_packaging_install e2e_packaging_deb)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "KELVO_VERSION=${PROJECT_VERSION}" "KELVO_BUILD_DIR=${CMAKE_BINARY_DIR}")
endforeach()
# The Windows build's deb-src entries, made from the machine's own apt sources (no X needed).
add_test(NAME packaging_deb_src COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_packaging_deb_src.sh)
set_tests_properties(packaging_deb_src PROPERTIES LABELS unit TIMEOUT 60)
