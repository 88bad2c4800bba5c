# End-to-end tests of the prefs area: kelvo_add_e2e(<name> <script>)
