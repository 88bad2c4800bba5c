# End-to-end tests of the prefs area: kelvo_add_e2e(<name> <script>)
kelvo_add_e2e(e2e_balloons_panels test_balloons_panels.sh)
kelvo_add_e2e(e2e_themes_shades test_themes_shades.sh)
kelvo_add_e2e(e2e_fonts_choose test_fonts_choose.sh)
